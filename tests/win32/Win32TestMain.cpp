#include <gtest/gtest.h>

#include "Application.h"

// The window tests need the common controls loaded, as the program's start does.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    TApplication application;
    application.Initialize();
    return RUN_ALL_TESTS();
}
