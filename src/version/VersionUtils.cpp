/*
 * Wraps the version reader and adds the footer's prefix to its result.
 */
#include "VersionUtils.h"

#include "ExeVersion.h"

std::string GetExeFileVersion() { return lotmend::ReadExeFileVersion(); }

std::string FooterVersionCaption() { return "Version: " + GetExeFileVersion(); }
