#pragma once

#include "platform/ui/Geometry.h"

#include <ostream>

// Readable points, sizes and rectangles in test failure messages.
inline void PrintTo(const TPointF& p, std::ostream* os)
{
    *os << "(" << p.X << ", " << p.Y << ")";
}

inline void PrintTo(const TSizeF& s, std::ostream* os)
{
    *os << s.Width << " x " << s.Height;
}

inline void PrintTo(const TRectF& r, std::ostream* os)
{
    *os << "(" << r.Left << ", " << r.Top << ") - (" << r.Right << ", " << r.Bottom << ")";
}
