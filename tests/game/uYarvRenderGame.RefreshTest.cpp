#include "GameWindowFixture.h"

namespace {

using Refresh = GameWindowTest;

} // namespace

TEST_F(Refresh, BeforeRegistrationTheStateIsFetchedForNobodyAndNothingChanges)
{
    TakeLog();
    Window->Update(nullptr);
    ASSERT_EQ(Peer.CallsOf("PlayerUpdate").size(), 1u);
    EXPECT_EQ(Peer.CallsOf("PlayerUpdate")[0].Inputs, (std::vector<std::string>{""}));
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Yarv Client Render invalid data"}));
    EXPECT_EQ(Window->Caption(), "Yarv []");
    EXPECT_FALSE(Window->IsUpdating());
}
