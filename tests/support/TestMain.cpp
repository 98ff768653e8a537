// Every test program starts like the application: case maps filled, main thread marked.
#include <gtest/gtest.h>

#include "engine/FastStringCaseUtils.h"
#include "platform/Platform.h"

int main(int argc, char** argv) {
  lw::platform::MarkMainThread();
  lw::InitCaseMaps();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
