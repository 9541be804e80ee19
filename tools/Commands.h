// The subcommands of vrek-tool. Each takes the arguments after its own name and returns the
// process exit code.
#pragma once

int RunRunwaysCommand(int argc, char** argv);
int RunStartCommand(int argc, char** argv);
int RunGradeCommand(int argc, char** argv);
int RunAnalyseCommand(int argc, char** argv);
int RunLogbookCommand(int argc, char** argv);
