#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ByteSink.h"
#include "Console.h"
#include "ConsoleHost.h"
#include "Jobs.h"
#include "OutputGroup.h"

// The output files of a run of many files, made durable together (see lotmend::OutputGroup):
// each file's committed output is held until enough are, then all go to the disk with one
// wait and in place. What the console shows of a file from its commit on (its closing
// message, its summary) is held with it: a file whose output then fails shows its error
// there instead, as if its commit had failed at once.
class HeldOutputs {
public:
    // `errorLine` is the line that tells a job's error.
    HeldOutputs(Console& console, ConsoleHost& host,
                std::function<std::string(const Job&, const std::exception&)> errorLine);

    // The output file of a job, held when committed.
    std::unique_ptr<lotmend::ByteSink> OutputFile(const Job& job);
    // Before a job's run: puts the outputs held in place first if the job reads another
    // job's output (see InputsWrittenByOtherJobs).
    void BeforeJob(bool readsAnotherOutput);
    // After a job's run, once its text is written: notes its output if it is held, and puts
    // the outputs held in place when they are enough. Returns whether any of them failed.
    bool AfterJob(const Job& job);
    // Puts the outputs held in place and writes the texts held. Returns whether any of the
    // outputs failed.
    bool Complete();

private:
    struct File {
        const Job* job;
        std::size_t closingFrom;  // the console's marks around its closing text
        std::size_t closingTo;
    };

    Console& console_;
    ConsoleHost& host_;
    std::function<std::string(const Job&, const std::exception&)> errorLine_;
    const std::size_t mostFiles_;  // held at once
    lotmend::OutputGroup group_;
    std::vector<File> files_;
    std::size_t closingFrom_ = 0;  // of the output committed last
};
