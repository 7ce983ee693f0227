#!/bin/sh
# A tiny calculator: whole-number arithmetic of the shell, until an empty line.
echo "Type an expression such as 6*7 (an empty line ends)."
while printf '> ' && read -r expr && [ -n "$expr" ]; do
    case $expr in
    *[!0-9+*/%\(\)\ -]*) echo "Only digits, + - * / % and brackets, please." ;;
    *) value=$( (eval "echo \$(( $expr ))") 2>/dev/null ) && echo "= $value" ||
        echo "That is no expression." ;;
    esac
done
