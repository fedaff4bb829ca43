#pragma once

#include <cstddef>
#include <functional>

namespace lotmend {

// Where written bytes go: the output file of a run, or memory.
class ByteSink {
public:
    virtual ~ByteSink() = default;

    virtual void Write(const char* data, std::size_t size) = 0;
    // Called once everything has been written: puts the complete output in place.
    virtual void Commit() = 0;
    // Given before Commit: called at the last moment before the output takes a file's place
    // (its data on the disk), to raise when the input has changed meanwhile; the output is
    // then dropped. An output written in place is past checking.
    virtual void CheckInputBeforeReplacing(std::function<void()> /*check*/) {}
    // Whether Commit handed the output on, to be put in place later together with others (the
    // files of a batch): the run then cannot tell its host that it is in place; whoever puts
    // it there does.
    virtual bool PutInPlaceLater() const { return false; }
    // Whether every byte written is thrown away (a check that only tells whether cleaning
    // changes a file): then no line is written at all.
    virtual bool Discards() const { return false; }
};

}  // namespace lotmend
