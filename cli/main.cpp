/*
 * Passes the command line on and returns its exit code.
 */
#include "cli/commands.h"

int main(int argc, char** argv) { return cli::runCommandLine(argc, argv); }
