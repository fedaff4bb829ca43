#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "FileIdentity.h"

namespace lotmend::run {

// The output that a Save dialog confirmed, and the input it was confirmed for: that output
// is replaced for that input without a second question, and for no other.
struct Confirmation {
    std::filesystem::path input;
    std::optional<FileIdentity> inputIdentity;
    std::filesystem::path output;
};
Confirmation Confirm(const std::filesystem::path& input, const std::filesystem::path& output);

// What a face asks for: a list of files and where they go.
struct Request {
    enum class Mode {
        kPair,        // one input into one output file
        kInPlace,     // each file cleaned onto itself
        kIntoFolder,  // each file into a folder under its own name
        kCheck,       // nothing written
    };
    Mode mode = Mode::kPair;
    std::vector<std::filesystem::path> inputs;  // kPair: one
    // kPair: the output file; kIntoFolder: the folder.
    std::filesystem::path output;
    // "-" is standard input, or as the output standard output.
    bool standardStreams = false;
    // An input that is not there is refused before anything is done, instead of failing in
    // its turn.
    bool inputsMustExist = false;
    // A relative output is taken from the first input's folder, not the program's.
    bool outputFromInputFolder = false;
    std::optional<Confirmation> confirmed;
};

// One file of a run, as it is to be done.
struct PlannedFile {
    enum class Output { kFile, kStandardOutput, kNone };

    // As the user sees it: on Windows under its long name, whatever form it was given in.
    std::filesystem::path input;
    std::size_t given = 0;  // its place among the request's inputs
    bool standardInput = false;
    Output output = Output::kFile;
    std::filesystem::path outputPath;
    // The output is the input: a file cleaning does not change is left alone.
    bool inPlace = false;
    // What stood at the output when the run was planned (and asked about): checked again
    // when the file is written.
    PathState outputBefore;
};

// What the face is asked before anything is written; no to any runs nothing.
struct Question {
    enum class Kind {
        kReplaceOriginals,  // files into their own folder: `input` is the first, `path` the folder
        kReplaceInFolder,   // `count` files of the same names in the folder `path`
        kReplaceFile,       // the one output, `path`, is a file already there
        kWriteToOther,      // the one output, `path`, is not a regular file (a device, a pipe)
    };
    Kind kind;
    std::filesystem::path path;
    std::filesystem::path input;
    std::size_t count = 0;
};

// Why the run cannot be done as asked, found before anything is written.
struct Refusal {
    enum class Kind {
        kInputMissing,   // `first` is not there
        kFolderNeeded,   // no output folder for several files
        kFolderMissing,  // `first` is no folder
        kSameNames,      // `first` and `second` would both be written to `output`
    };
    Kind kind;
    std::filesystem::path first;
    std::filesystem::path second;
    std::filesystem::path output;
};

struct Plan {
    std::filesystem::path output;  // the request's, a relative one made full where it is taken so
    std::vector<PlannedFile> files;
    std::vector<Question> questions;
    std::optional<Refusal> refusal;
    // An input given again under another name (a link, a short name): `given` is its place
    // among the request's inputs, `file` the planned file it is.
    struct OtherName {
        std::size_t given;
        std::size_t file;
    };
    std::vector<OtherName> otherNames;
};

// The sizes of the planned files' inputs in bytes, 0 where unknown: each file's share of a
// run's progress.
std::vector<std::uintmax_t> InputSizes(const Plan& plan);

// Plans the run, looking at the files but writing nothing. A file given twice, by any name
// or link, is planned once in place or into a folder (cleaned again, it could lose more).
Plan PlanRun(const Request& request);

}  // namespace lotmend::run
