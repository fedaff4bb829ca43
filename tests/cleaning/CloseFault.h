#pragma once

namespace lotmend::test {

// While in scope, closing a file descriptor that was open for writing releases it but
// reports `error`, as network and quota-limited file systems do for writes they could not
// complete. Works on the whole test program, which defines close() for this.
class FailingCloses {
public:
    explicit FailingCloses(int error);
    ~FailingCloses();
    FailingCloses(const FailingCloses&) = delete;
    FailingCloses& operator=(const FailingCloses&) = delete;
};

}  // namespace lotmend::test
