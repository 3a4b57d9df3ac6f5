#pragma once

#include "Bitmap.h"
#include "Component.h"
#include "Geometry.h"

#include <QImage>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

// Named source pictures, each at one or more scales (1x, 2x, 3x, any scale), and an ordered list
// of entries, each showing one source over its whole area. Bitmap(Size, Index) renders an
// entry at the size asked (rounded to whole units) times the display's pixel ratio, from the
// source picture that is the smallest one not smaller than needed (else the largest one),
// scaled smoothly to fit with its aspect ratio kept and centred on a transparent background.
// The list keeps the bitmaps it rendered last used (repeated calls for the same entry and size
// give the same bitmap without rendering again). One it lets go of, to stay bounded or because
// its pictures changed, stays valid until the event loop runs again, so a caller may hold what
// it was given for as long as its handler runs.
class TImageList : public TComponent {
public:
    explicit TImageList(TComponent* AOwner) : TComponent(AOwner) {}

    // Adds (or replaces) the picture of source AName at AScale. A scale of zero or below, or a
    // null image, is ignored.
    void AddSource(const std::string& AName, float AScale, const QImage& AImage);
    // The same from a file or a Qt resource path (":/cards/c01@2x.png"); raises Exception when
    // it cannot be read. Only the file's header is read now: the picture is decoded when an
    // entry first needs it, once per process for every list that names the file, so a program
    // starts without decoding pictures it does not show yet.
    void AddSourceFile(const std::string& AName, float AScale, const std::string& AFileName);
    bool HasSource(const std::string& AName) const { return FSources.count(AName) != 0; }

    // Appends an entry named AName that shows the source ASourceName; returns its index.
    int Add(const std::string& AName, const std::string& ASourceName);
    // An entry named like its source.
    int Add(const std::string& ASourceName) { return Add(ASourceName, ASourceName); }
    int Count() const { return static_cast<int>(FEntries.size()); }
    // The entry's name; empty outside the list.
    std::string Name(int AIndex) const;
    // The index of the first entry with that name, or -1.
    int IndexOf(const std::string& AName) const;
    void Clear();

    // The entry rendered at ASize, owned by the list; nullptr for an index outside the list, a
    // side that rounds to zero or below, or an entry whose source has no picture.
    const TBitmap* Bitmap(TSizeF ASize, int AIndex);

private:
    struct TEntry {
        std::string Name;
        std::string Source;
    };
    // A source picture, decoded already or named by its file; Size is known either way.
    struct TPicture {
        QSize Size;
        std::string File;
        QImage Image;
    };
    // Pictures of one source, by scale.
    using TSource = std::map<float, TPicture>;

    // Entry index, pixel width, pixel height.
    using TRenderKey = std::tuple<int, int, int>;
    struct TRendered {
        std::unique_ptr<TBitmap> Bitmap;
        std::list<TRenderKey>::iterator Use;
    };

    // Take bitmaps out of the cache without freeing them yet: a caller may still hold them, so
    // they go once the event loop runs again. RetireOldest takes the least recently used one.
    void RetireOldest();
    void RetireAll();

    std::map<std::string, TSource> FSources;
    std::vector<TEntry> FEntries;
    std::map<TRenderKey, TRendered> FRendered;
    std::list<TRenderKey> FUseOrder; // most recently used first
    std::vector<std::unique_ptr<TBitmap>> FRetired;
};
