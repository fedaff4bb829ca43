// Windows shells hand "*.sim" to the program as it is; users expect the program to expand
// it, as the system's own tools do. mingw-w64's start-up code does so before wmain when the
// program sets this.
extern "C" {
int _dowildcard = -1;
}
