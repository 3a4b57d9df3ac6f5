/*
 * Checks that ClassName, called through a base reference, gives the dynamic type's unqualified
 * name for plain objects and for exceptions.
 */
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

class TSomeComponent : public TObject {};

TEST(TObject, ClassNameIsTheUnqualifiedDynamicType)
{
    TSomeComponent component;
    const TObject& asObject = component;
    EXPECT_EQ(asObject.ClassName(), "TSomeComponent");
    const Exception& error = EInvalidCast("x");
    EXPECT_EQ(error.ClassName(), "EInvalidCast");
    EXPECT_EQ(error.Message(), "x");
}

} // namespace
