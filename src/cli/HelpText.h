#pragma once

// The usage lines, shown with every wrong use of the arguments.
extern const char kUsage[];
// What --help shows after the usage lines.
extern const char kHelp[];
