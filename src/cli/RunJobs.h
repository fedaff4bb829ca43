#pragma once

#include <vector>

#include "CommandLine.h"
#include "Jobs.h"

// Cleans (or checks) the files one after the other; one that fails is reported and the
// others are still done. Returns the exit status: 1 when any failed or, for a check, would
// change, 0 otherwise.
int RunJobs(const Options& options, const std::vector<Job>& jobs);
