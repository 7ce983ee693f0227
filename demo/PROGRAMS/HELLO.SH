#!/bin/sh
# Greets the user the menu passed in (the !USER macro), or whoever runs it.
name=${1:-$(id -un)}
echo "Hello, $name!"
echo "This program was started from a Tessaron menu item."
