#pragma once

// Float geometry of the UI stand-in. Every coordinate, size and angle of a control is a
// single-precision value; transforms are composed in double precision and rounded once when a
// result is stored, so a chain of ancestors does not pile up float error.

struct TPointF {
    float X = 0;
    float Y = 0;

    constexpr TPointF() = default;
    constexpr TPointF(float AX, float AY) : X(AX), Y(AY) {}

    friend constexpr TPointF operator+(TPointF a, TPointF b) { return {a.X + b.X, a.Y + b.Y}; }
    friend constexpr TPointF operator-(TPointF a, TPointF b) { return {a.X - b.X, a.Y - b.Y}; }
    friend constexpr bool operator==(TPointF a, TPointF b) { return a.X == b.X && a.Y == b.Y; }
};

struct TSizeF {
    float Width = 0;
    float Height = 0;

    constexpr TSizeF() = default;
    constexpr TSizeF(float AWidth, float AHeight) : Width(AWidth), Height(AHeight) {}

    friend constexpr bool operator==(TSizeF a, TSizeF b) { return a.Width == b.Width && a.Height == b.Height; }
};

struct TRectF {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;

    constexpr TRectF() = default;
    constexpr TRectF(float ALeft, float ATop, float ARight, float ABottom)
        : Left(ALeft), Top(ATop), Right(ARight), Bottom(ABottom) {}
    constexpr TRectF(TPointF ATopLeft, TSizeF ASize)
        : Left(ATopLeft.X), Top(ATopLeft.Y), Right(ATopLeft.X + ASize.Width), Bottom(ATopLeft.Y + ASize.Height) {}

    constexpr float Width() const { return Right - Left; }
    constexpr float Height() const { return Bottom - Top; }
    constexpr TSizeF Size() const { return {Width(), Height()}; }
    constexpr TPointF TopLeft() const { return {Left, Top}; }
    constexpr TPointF BottomRight() const { return {Right, Bottom}; }
    constexpr TPointF CenterPoint() const { return {(Left + Right) / 2, (Top + Bottom) / 2}; }
    constexpr bool IsEmpty() const { return !(Right > Left) || !(Bottom > Top); }

    // The left and top edges belong to the rectangle, the right and bottom edges do not.
    constexpr bool Contains(TPointF p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }

    // Strict overlap: rectangles that only share an edge or a corner do not intersect.
    constexpr bool IntersectsWith(const TRectF& r) const
    {
        return Left < r.Right && r.Left < Right && Top < r.Bottom && r.Top < Bottom;
    }

    friend constexpr bool operator==(const TRectF& a, const TRectF& b)
    {
        return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
    }
};

// The smallest rectangle that holds both; an empty one adds nothing.
constexpr TRectF UnionRect(const TRectF& a, const TRectF& b)
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return {a.Left < b.Left ? a.Left : b.Left, a.Top < b.Top ? a.Top : b.Top, a.Right > b.Right ? a.Right : b.Right,
            a.Bottom > b.Bottom ? a.Bottom : b.Bottom};
}

// A 2D affine transform: x' = M11 x + M21 y + M31, y' = M12 x + M22 y + M32.
struct TMatrix {
    double M11 = 1, M12 = 0;
    double M21 = 0, M22 = 1;
    double M31 = 0, M32 = 0;

    static constexpr TMatrix Identity() { return {}; }

    constexpr TPointF Map(TPointF p) const
    {
        return {static_cast<float>(M11 * p.X + M21 * p.Y + M31), static_cast<float>(M12 * p.X + M22 * p.Y + M32)};
    }

    // Applies this transform first, then Outer (the parent's).
    constexpr TMatrix Then(const TMatrix& Outer) const
    {
        TMatrix r;
        r.M11 = M11 * Outer.M11 + M12 * Outer.M21;
        r.M12 = M11 * Outer.M12 + M12 * Outer.M22;
        r.M21 = M21 * Outer.M11 + M22 * Outer.M21;
        r.M22 = M21 * Outer.M12 + M22 * Outer.M22;
        r.M31 = M31 * Outer.M11 + M32 * Outer.M21 + Outer.M31;
        r.M32 = M31 * Outer.M12 + M32 * Outer.M22 + Outer.M32;
        return r;
    }

    // The smallest upright rectangle that holds the mapped corners of r.
    constexpr TRectF MapRect(const TRectF& r) const
    {
        const TPointF corners[] = {Map(r.TopLeft()), Map({r.Right, r.Top}), Map({r.Left, r.Bottom}),
                                   Map(r.BottomRight())};
        TRectF result(corners[0].X, corners[0].Y, corners[0].X, corners[0].Y);
        for (const TPointF& p : corners) {
            result.Left = p.X < result.Left ? p.X : result.Left;
            result.Top = p.Y < result.Top ? p.Y : result.Top;
            result.Right = p.X > result.Right ? p.X : result.Right;
            result.Bottom = p.Y > result.Bottom ? p.Y : result.Bottom;
        }
        return result;
    }

    constexpr double Determinant() const { return M11 * M22 - M12 * M21; }

    // The inverse transform; a singular matrix (a control scaled to zero) yields all zeros, so
    // every point maps to the origin instead of to infinities.
    constexpr TMatrix Inverse() const
    {
        const double det = Determinant();
        if (det == 0)
            return {0, 0, 0, 0, 0, 0};
        TMatrix r;
        r.M11 = M22 / det;
        r.M12 = -M12 / det;
        r.M21 = -M21 / det;
        r.M22 = M11 / det;
        r.M31 = (M21 * M32 - M22 * M31) / det;
        r.M32 = (M12 * M31 - M11 * M32) / det;
        return r;
    }
};
