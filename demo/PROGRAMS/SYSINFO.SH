#!/bin/sh
# A short report on the machine: the protected item of the demo menu.
echo "Host:    $(uname -n)"
echo "System:  $(uname -sr)"
echo "Uptime:  $(uptime)"
echo
df -h . 2>/dev/null
