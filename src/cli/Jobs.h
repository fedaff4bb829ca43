#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "CommandLine.h"

// One file to clean (or check) and where its cleaned bytes go.
struct Job {
    enum class Output { kFile, kStandardOutput, kNone };

    std::string name;            // the input as given, quoted if it must be: what messages call it
    bool standardInput = false;  // "-"
    std::filesystem::path input;
    Output output = Output::kFile;
    std::filesystem::path outputPath;  // for kFile
    std::string outputName;            // what an error of the output calls it, quoted if it must be
    bool leaveUnchanged = false;       // in place: a file cleaning does not change is not written
};

// The jobs the options ask for, in order; a file given twice to -i, by any name, once.
// Sets `error` instead when they cannot all be done as asked (two files that would be
// written to one name, a copy that would replace its original), before anything is written.
std::vector<Job> PlanJobs(const Options& options, std::string& error);
