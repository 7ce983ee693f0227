#!/bin/sh
# Guess a number from 1 to 100; the program says higher or lower.
secret=$(( $(od -An -N2 -tu2 /dev/urandom) % 100 + 1 ))
tries=0
echo "I am thinking of a number from 1 to 100."
while printf 'Your guess: ' && read -r guess; do
    case $guess in
    ''|*[!0-9]*) echo "A number, please."; continue ;;
    esac
    tries=$((tries + 1))
    if [ "$guess" -lt "$secret" ]; then echo "Higher."
    elif [ "$guess" -gt "$secret" ]; then echo "Lower."
    else echo "Right, in $tries tries."; break
    fi
done
