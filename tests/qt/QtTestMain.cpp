#include <gtest/gtest.h>

#include "Application.h"

// The window tests need the application object; listing the tests (CTest's discovery, run
// without a display) does not.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
