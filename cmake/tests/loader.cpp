// Loads the libraries named on its command line in that order, into the
// global scope as a program's own libraries are loaded, then writes, one line
// per library in the same order, what the library's whoseCopy() gives.
#include <QString>

#include <dlfcn.h>

#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    std::vector<void *> libraries;
    for (int i = 1; i < argc; ++i) {
        void *library = dlopen(argv[i], RTLD_NOW | RTLD_GLOBAL);
        if (!library) {
            std::fprintf(stderr, "%s\n", dlerror());
            return 2;
        }
        libraries.push_back(library);
    }
    for (void *library : libraries) {
        // probe::whoseCopy(), looked up in that library first.
        auto whoseCopy = reinterpret_cast<QString (*)()>(dlsym(library, "_ZN5probe9whoseCopyEv"));
        if (!whoseCopy) {
            std::fprintf(stderr, "%s\n", dlerror());
            return 3;
        }
        std::printf("%s\n", qPrintable(whoseCopy()));
    }
    return 0;
}
