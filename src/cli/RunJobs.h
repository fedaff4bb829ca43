#pragma once

#include "CommandLine.h"

// Plans the files the options name and runs them; one that fails is reported and the others
// are still done. Returns the exit status: 2 when they cannot be done as asked (nothing is
// written then), 1 when any failed or, for a check, would change, 0 otherwise.
int RunJobs(const Options& options);
