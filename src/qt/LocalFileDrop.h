#pragma once

class QLineEdit;

// Makes files dropped from a file manager onto the edit box put their local paths there,
// instead of the file:// URLs that a line edit takes by default: every file when it takes
// `several` (as the input box's list of them), else the first. Other drops are left to the
// edit box.
void AcceptDroppedFilePaths(QLineEdit& edit, bool several);
