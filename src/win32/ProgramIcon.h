#pragma once

// The resource id of the programs' icon: the first and only icon of lotmend.exe and
// lotmend-clean.exe, which Explorer shows for them, and the window's.
#define LOTMEND_PROGRAM_ICON 1
