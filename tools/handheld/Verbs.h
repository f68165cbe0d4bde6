// The verbs of the handheld tool. Each takes its own arguments (argv[0] is the verb) and
// returns the exit status.
#pragma once

int RegVerb(int argc, char** argv);
int ResVerb(int argc, char** argv);
int TasksVerb(int argc, char** argv);
int CategoriesVerb(int argc, char** argv);
int DbVerb(int argc, char** argv);
