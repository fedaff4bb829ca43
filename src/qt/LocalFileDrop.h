#pragma once

class QLineEdit;

// Makes a file dropped from a file manager onto the edit box put its local path there,
// instead of the file:// URL that a line edit takes by default. Other drops are left to
// the edit box.
void AcceptDroppedFilePaths(QLineEdit& edit);
