#include "platform/host/ApplicationRun.h"

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Sets QT_SCALE_FACTOR (or unsets it) for one case, and puts back what was there.
class TScaleFactor {
public:
    explicit TScaleFactor(const std::optional<QByteArray>& AValue)
        : FSaved(qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? std::optional(qgetenv("QT_SCALE_FACTOR")) : std::nullopt)
    {
        Set(AValue);
    }
    ~TScaleFactor() { Set(FSaved); }
    TScaleFactor(const TScaleFactor&) = delete;
    TScaleFactor& operator=(const TScaleFactor&) = delete;

private:
    static void Set(const std::optional<QByteArray>& AValue)
    {
        if (AValue)
            qputenv("QT_SCALE_FACTOR", *AValue);
        else
            qunsetenv("QT_SCALE_FACTOR");
    }

    std::optional<QByteArray> FSaved;
};

} // namespace

// Only a scale factor Qt itself would apply says anything about the display; anything else is
// a display of one device pixel per unit.
TEST(ApplicationRun, ExpectedPixelRatioFollowsQtsScaleFactor)
{
    struct Case {
        std::optional<QByteArray> Factor;
        float Expected;
    };
    for (const Case& c : {Case{std::nullopt, 1}, Case{"2", 2}, Case{"1.5", 1.5f}, Case{"0.75", 0.75f}, Case{"0", 1},
                          Case{"-2", 1}, Case{"", 1}, Case{"two", 1}}) {
        SCOPED_TRACE(c.Factor ? c.Factor->constData() : "unset");
        const TScaleFactor factor(c.Factor);
        EXPECT_EQ(ExpectedPixelRatio(), c.Expected);
    }
}
