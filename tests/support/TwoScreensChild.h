// A test that needs two monitors runs in a child process: a fresh run of the test binary, on
// that one test, under the offscreen platform laid out from a configuration file as two
// monitors side by side of different heights (1920x1080 at 0,0 and 1280x1024 at 1920,0). The
// child test skips where it does not find two screens, so an ordinary run passes over it.
#pragma once

namespace testsupport {

// Runs `childTest` ("Suite.Name") on the two screens and expects it to have run and passed.
void RunOnTwoScreens(const char* childTest);

}  // namespace testsupport
