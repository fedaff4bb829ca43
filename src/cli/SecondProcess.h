#pragma once

// A copy of this process that runs the later files of a batch beside it, on another core.
// The copy's text waits until this process has written all of its own, so that the console
// reads as if one process had done the whole batch in order. Each process makes its own
// outputs durable and removes its own temporary files when a signal ends it; the copy is
// ended by SIGTERM when this process ends first.
class SecondProcess {
public:
    SecondProcess() = default;
    ~SecondProcess();
    SecondProcess(const SecondProcess&) = delete;
    SecondProcess& operator=(const SecondProcess&) = delete;

    // Starts the copy; false where it cannot start (or the platform has no copies), and the
    // batch then runs whole in this process.
    bool Start();
    bool Started() const { return pid_ >= 0; }
    bool InCopy() const { return pid_ == 0; }

    // In the copy: waits until the first process has written its text.
    void AwaitTurn();
    // In the first process, once its text is written: lets the copy write its own, waits for
    // its end and returns its exit status. A signal that ended the copy ends this process.
    int Finish();

private:
    int pid_ = -1;
    int turnRead_ = -1;  // the copy reads its turn here: a byte, or the end of the socket
    int turnWrite_ = -1;
};
