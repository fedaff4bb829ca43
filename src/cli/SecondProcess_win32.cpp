#include "SecondProcess.h"

// Windows has no copy of a running process: a batch runs whole in one.
SecondProcess::~SecondProcess() = default;

bool SecondProcess::Start() { return false; }

void SecondProcess::AwaitTurn() {}

int SecondProcess::Finish() { return 0; }
