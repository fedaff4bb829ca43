/*
 * Turns a request into a plan of files, questions and refusals, looking at the disk but changing
 * nothing on it. PlanRun settles the output path and the missing-input check first, then hands
 * over to the planning for the mode. File identities, rather than path spellings, decide whether
 * an output is its own input and whether an input was already given. A refusal ends planning early
 * and leaves the plan without files, so a caller has to look at it before the questions.
 * InputSizes and Confirm serve the steps around planning: progress, and a Save dialog's answer.
 */
#include "RunPlan.h"

#include <map>
#include <utility>

#include "FileNameKey.h"

namespace lotmend::run {
namespace {

namespace fs = std::filesystem;

bool IsStandardStream(const Request& request, const fs::path& path) {
    return request.standardStreams && path == "-";
}

// A relative output from the input's folder; "\x.sim" and "C:x.sim" name their drive or
// folder themselves. An empty one stays so.
fs::path FromInputFolder(const fs::path& input, const fs::path& output) {
    // An empty output has to stay empty: joined to the input's folder it would name that folder,
    // and PlanIntoFolder could no longer refuse with kFolderNeeded.
    if (output.empty() || output.is_absolute()) return output;
    std::error_code error;
    // With input "/data/a.sim", output "out.sim" becomes "/data/out.sim". A path with only a drive
    // or only a root is not absolute on Windows, so it skips the join and is completed by
    // fs::absolute below.
    const fs::path from = output.has_root_name() || output.has_root_directory()
                              ? output
                              : fs::absolute(input, error).parent_path() / output;
    const fs::path full = fs::absolute(from, error);
    return error ? from : full;
}

// Given input `given`, planned with no output yet.
PlannedFile PlannedInput(const Request& request, std::size_t given) {
    PlannedFile file;
    file.given = given;
    file.standardInput = IsStandardStream(request, request.inputs[given]);
    // "-" is kept as it stands, since as a stream it names no file to look up.
    file.input = file.standardInput ? request.inputs[given] : LongNameOf(request.inputs[given]);
    return file;
}

// Two files without an identity do not count as the same, although comparing the two empty
// optionals directly would call them equal.
bool SameIdentity(const std::optional<FileIdentity>& a, const std::optional<FileIdentity>& b) {
    return a && b && *a == *b;
}

// Both halves must match: the output by its normalized path, then the input by identity.
bool Confirmed(const Request& request, const PlannedFile& file) {
    if (!request.confirmed) return false;
    const Confirmation& confirmed = *request.confirmed;
    if (confirmed.output.lexically_normal() != file.outputPath.lexically_normal()) return false;
    const std::optional<FileIdentity> input = IdentityOf(file.input);
    // If just one side has an identity, the input appeared or vanished since the dialog, and the
    // confirmation no longer holds. Paths are compared only when neither side has one.
    if (confirmed.inputIdentity || input) return SameIdentity(confirmed.inputIdentity, input);
    return confirmed.input.lexically_normal() == file.input.lexically_normal();
}

// Plans the first input only. The order matters: standard output is ruled out first, then in-place
// cleaning, and only what is left can raise a question.
void PlanPair(const Request& request, Plan& plan) {
    PlannedFile file = PlannedInput(request, 0);
    file.outputPath = plan.output;
    if (IsStandardStream(request, plan.output)) {
        file.output = PlannedFile::Output::kStandardOutput;
        plan.files.push_back(std::move(file));
        return;
    }
    file.outputPath = LongNameOf(plan.output);
    file.outputBefore = StateOf(file.outputPath);
    // /dev/stdout is standard output by another name: written as "-" is.
    if (request.standardStreams && file.outputBefore.identity &&
        file.outputBefore.identity == StandardOutputIdentity()) {
        file.output = PlannedFile::Output::kStandardOutput;
        plan.files.push_back(std::move(file));
        return;
    }
    // Writing a file onto itself raises no question here. Standard input is left out because it
    // has no path to identify.
    file.inPlace =
        !file.standardInput && SameIdentity(IdentityOf(file.input), file.outputBefore.identity);
    std::error_code error;
    // A folder is refused by the run itself, with its error.
    if (!file.inPlace && !fs::is_directory(file.outputPath, error)) {
        // A confirmation spares only the question about a regular file; a device or pipe is asked
        // about regardless. Where nothing stands at the output, neither branch applies.
        if (file.outputBefore.kind == PathState::Kind::kOther)
            plan.questions.push_back({Question::Kind::kWriteToOther, file.outputPath, {}, 0});
        else if (file.outputBefore.kind == PathState::Kind::kRegular && !Confirmed(request, file))
            plan.questions.push_back({Question::Kind::kReplaceFile, file.outputPath, {}, 0});
    }
    plan.files.push_back(std::move(file));
}

// Where each file is planned, by its identity: a later name of a file planned already is
// noted as another name of it instead of being planned again.
class PlannedOnce {
public:
    // Whether given file `given` is `identity` planned already; `planned` is where it goes
    // when not.
    bool Already(const FileIdentity& identity, std::size_t given, std::size_t planned, Plan& plan) {
        // emplace leaves an existing entry alone, so `earlier` is the first file planned with this
        // identity. Given a, b and a link to a, the third call adds {2, 0} to otherNames.
        const auto [earlier, added] = seen_.emplace(identity, planned);
        if (!added) plan.otherNames.push_back({given, earlier->second});
        return !added;
    }

private:
    std::map<FileIdentity, std::size_t> seen_;
};

// The files given, each once.
std::vector<PlannedFile> EachOnce(const Request& request, Plan& plan) {
    std::vector<PlannedFile> files;
    PlannedOnce planned;
    for (std::size_t i = 0; i < request.inputs.size(); ++i) {
        PlannedFile file = PlannedInput(request, i);
        const std::optional<FileIdentity> identity =
            file.standardInput ? std::nullopt : IdentityOf(file.input);
        // files.size() is the index this file gets if it is pushed next, so nothing may be pushed
        // between the two lines. An input without an identity cannot be matched and is planned
        // each time it is given.
        if (identity && planned.Already(*identity, i, files.size(), plan)) continue;
        files.push_back(std::move(file));
    }
    return files;
}

// Checks the folder, plans each file, refuses clashing names, and only then gathers questions, so
// a refused plan asks nothing.
void PlanIntoFolder(const Request& request, Plan& plan) {
    const fs::path& folder = plan.output;
    if (folder.empty()) {
        plan.refusal = Refusal{Refusal::Kind::kFolderNeeded, {}, {}, {}};
        return;
    }
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        plan.refusal = Refusal{Refusal::Kind::kFolderMissing, folder, {}, {}};
        return;
    }
    // Into their own folder, the files are cleaned in place: each once.
    std::vector<PlannedFile> files;
    PlannedOnce inPlace;
    for (std::size_t i = 0; i < request.inputs.size(); ++i) {
        PlannedFile file = PlannedInput(request, i);
        file.outputPath = folder / file.input.filename();
        file.outputBefore = StateOf(file.outputPath);
        // The same file through any spelling of the folder, a link, or on Windows any case.
        const std::optional<FileIdentity> identity = IdentityOf(file.input);
        file.inPlace = SameIdentity(identity, file.outputBefore.identity);
        // inPlace is true only when both identities exist, which is what allows `identity` to be
        // dereferenced here.
        if (file.inPlace && inPlace.Already(*identity, i, files.size(), plan)) continue;
        files.push_back(std::move(file));
    }
    // Two inputs whose names share a key would land on one output, the second replacing the first.
    // The map points into `files`, so that vector must not grow or shrink during this loop.
    std::map<fs::path::string_type, const PlannedFile*> named;
    for (PlannedFile& file : files) {
        const auto [earlier, added] = named.emplace(FileNameKey(file.input.filename()), &file);
        if (!added) {
            plan.refusal = Refusal{Refusal::Kind::kSameNames, earlier->second->input, file.input,
                                   file.outputPath};
            return;
        }
    }
    // One question covers each group, however many files it holds. With five files, two in place
    // and two others already present in the folder, both questions are asked and the second
    // carries a count of 2.
    std::size_t replaced = 0;
    const PlannedFile* firstInPlace = nullptr;
    for (PlannedFile& file : files) {
        if (file.inPlace && !firstInPlace) firstInPlace = &file;
        if (!file.inPlace && file.outputBefore.kind != PathState::Kind::kNothing) ++replaced;
    }
    if (firstInPlace)
        plan.questions.push_back(
            {Question::Kind::kReplaceOriginals, folder, firstInPlace->input, 0});
    if (replaced > 0)
        plan.questions.push_back({Question::Kind::kReplaceInFolder, folder, {}, replaced});
    plan.files = std::move(files);
}

}  // namespace

// Gives one entry per planned file in plan order, so an index into the plan is also an index into
// RunProgress.
std::vector<std::uintmax_t> InputSizes(const Plan& plan) {
    std::vector<std::uintmax_t> sizes;
    for (const PlannedFile& file : plan.files) {
        std::error_code error;
        const std::uintmax_t size = file.standardInput ? 0 : fs::file_size(file.input, error);
        // On failure file_size returns the largest possible value, which would wrap the running
        // total; 0 takes its place.
        sizes.push_back(error ? 0 : size);
    }
    return sizes;
}

// Takes the identity at the moment of confirming, so that Confirmed can recognise the input later
// under another spelling.
Confirmation Confirm(const fs::path& input, const fs::path& output) {
    return {input, IdentityOf(input), output};
}

Plan PlanRun(const Request& request) {
    Plan plan;
    // No inputs gives an empty plan without a refusal. The lines below rely on there being a first
    // input.
    if (request.inputs.empty()) return plan;
    plan.output = request.outputFromInputFolder
                      ? FromInputFolder(request.inputs.front(), request.output)
                      : request.output;
    if (request.inputsMustExist) {
        std::error_code error;
        // Stops at the first missing input, so the refusal names that one alone.
        for (const fs::path& input : request.inputs)
            if (!IsStandardStream(request, input) && !fs::exists(input, error)) {
                plan.refusal = Refusal{Refusal::Kind::kInputMissing, input, {}, {}};
                return plan;
            }
    }
    switch (request.mode) {
        case Request::Mode::kPair:
            PlanPair(request, plan);
            break;
        case Request::Mode::kInPlace:
            plan.files = EachOnce(request, plan);
            // No question is raised in this mode, unlike kIntoFolder, which asks about the
            // originals it finds in place.
            for (PlannedFile& file : plan.files) {
                file.outputPath = file.input;
                file.inPlace = true;
            }
            break;
        case Request::Mode::kIntoFolder:
            PlanIntoFolder(request, plan);
            break;
        case Request::Mode::kCheck:
            // Repeated inputs stay in the plan here, each checked in its turn, since nothing is
            // written.
            for (std::size_t i = 0; i < request.inputs.size(); ++i) {
                plan.files.push_back(PlannedInput(request, i));
                plan.files.back().output = PlannedFile::Output::kNone;
            }
            break;
    }
    // Drops whatever was planned before the refusal, so that no part of a refused run can be
    // carried out.
    if (plan.refusal) plan.files.clear();
    return plan;
}

}  // namespace lotmend::run
