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

// The output files of a batch, made durable together (see lotmend::OutputGroup): each file's
// committed output is held until enough are, then all go to the disk with one wait and in
// place. What the console shows of a file from its commit on (its summary) is held with it;
// once the file is in place its closing message goes before that text, and a file whose
// output fails shows its error there instead.
class HeldOutputs {
public:
    // `errorLine` is the line that tells a job's error. `runAlone` makes a job's run again,
    // its output put in place at once, and returns whether it failed: for a file that another
    // program changed while its output waited, whose text held is dropped.
    HeldOutputs(Console& console, ConsoleHost& host,
                std::function<std::string(const Job&, const std::exception&)> errorLine,
                std::function<bool(const Job&)> runAlone);

    // The output file of a job, held when committed.
    std::unique_ptr<lotmend::ByteSink> OutputFile(const Job& job);
    // After a job's run, once its text is written: notes its output if it is held, and puts
    // the outputs held in place when they are enough. Returns whether any of them failed.
    bool AfterJob(const Job& job);
    // Puts the outputs held in place and writes the texts held. Returns whether any of the
    // outputs failed.
    bool Complete();
    // Whether outputs are held, which Complete would put in place.
    bool Holding() const { return group_.Size() > 0; }

private:
    struct File {
        const Job* job;
        std::size_t closingFrom;  // the console's marks around its text held
        std::size_t closingTo;
        std::string closingLine;  // shown once it is in place
    };

    Console& console_;
    ConsoleHost& host_;
    std::function<std::string(const Job&, const std::exception&)> errorLine_;
    std::function<bool(const Job&)> runAlone_;
    const std::size_t mostFiles_;  // held at once
    lotmend::OutputGroup group_;
    std::vector<File> files_;
    std::size_t closingFrom_ = 0;  // of the output committed last
};
