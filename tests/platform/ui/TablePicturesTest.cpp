/*
 * Checks the shared table picture sets: one set per density, decoded once and handed to every
 * caller as the same object, even when several threads ask at once. It also checks how a pixel
 * ratio maps to a scale and that asking for an unknown picture throws.
 */
#include "platform/ui/TablePictures.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <future>
#include <vector>

TEST(TablePictures, EachDensityDecodesOnceAndEveryCallerSharesIt)
{
    struct Case {
        float PixelRatio;
        float Scale;
    };
    // Ratios up to 1 use the 1x set and any ratio above 1 uses 2x, even 3, since no larger set
    // exists.
    for (const Case& c : {Case{1, 1}, Case{0.5f, 1}, Case{1.25f, 2}, Case{2, 2}, Case{3, 2}}) {
        SCOPED_TRACE(c.PixelRatio);
        // Decoding is started first; For then waits until the set is ready, on each of the
        // threads.
        TTablePictures::StartDecoding(c.PixelRatio);
        // Callers on several threads at once, each waiting for every picture.
        std::vector<std::future<const TTablePictures*>> callers;
        for (int i = 0; i < 4; ++i)
            callers.push_back(std::async(std::launch::async, [&] {
                const TTablePictures& set = TTablePictures::For(c.PixelRatio);
                for (const char* name :
                     {"register", "cardback", "kill", "pickup", "fibres", "lamp", "server", "deal", "gravestone"})
                    EXPECT_FALSE(set.Picture(name).isNull()) << name;
                return &set;
            }));
        const TTablePictures& pictures = TTablePictures::For(c.PixelRatio);
        for (auto& caller : callers)
            EXPECT_EQ(caller.get(), &pictures);
        EXPECT_EQ(pictures.Scale(), c.Scale);
        // fibres is 192 x 192 at 1x, so 384 x 384 at scale 2.
        EXPECT_EQ(pictures.Picture("fibres").size(), QSize(192, 192) * c.Scale);
        EXPECT_EQ(pictures.Picture("gravestone").size(), QSize(406, 491) * c.Scale);
    }
    // An unknown picture name throws.
    EXPECT_THROW(TTablePictures::For(1).Picture("felt"), Exception);
}
