/*
 * Entry point: the exit status is whatever RunProgram returns.
 */
#include "startup/startup.h"

int main(int argc, char** argv) {
    return startup::RunProgram(argc, argv);
}
