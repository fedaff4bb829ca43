/*
 * Gives the version fixed at build time; no file is read.
 */
#include "ExeVersion.h"
#include "Version.h"

namespace lotmend {

std::string ReadExeFileVersion() { return LOTMEND_VERSION; }

}  // namespace lotmend
