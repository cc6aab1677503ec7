#pragma once
#include <QByteArray>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace testing_support {

// Whether the run is CI's (CI=true, as .ci/run sets it), which starts every
// service the tests need.
inline bool UnderCi() { return qgetenv("CI") == "true"; }

}  // namespace testing_support

// A test that needs a service the run did not start (the database server of
// scripts/test-services.sh): skipped on a developer's machine, failed under
// CI, where a skip would be a test that did not run.
#define ZV_SERVICE_MISSING(why)                      \
    do {                                             \
        if (testing_support::UnderCi())              \
            GTEST_FAIL() << why << " (under CI)";    \
        else                                         \
            GTEST_SKIP() << why;                     \
    } while (0)
