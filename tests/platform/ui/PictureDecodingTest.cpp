/*
 * Checks that the standalone picture reader and the Qt-based reader agree pixel for pixel on every
 * embedded picture. It also checks which inputs each reader accepts: the standalone one takes only
 * PNG, and neither takes a missing file or a missing resource.
 */
#include "platform/ui/PictureDecoding.h"

#include "ArtworkResources.h"

#include <QDirIterator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

// The image lists and the table pictures read through different readers: what the program
// shows must not depend on which.
TEST(PictureDecoding, EveryEmbeddedPictureReadsTheSameThroughEitherReader)
{
    // The resources must be registered before the ":/" folders can be listed.
    InitArtworkResources();
    int pictures = 0;
    for (const char* folder : {":/cards", ":/avatars", ":/table"})
        for (QDirIterator it(folder); it.hasNext();) {
            const std::string path = it.next().toStdString();
            SCOPED_TRACE(path);
            const QImage standalone = DecodePicture(path, TPictureReader::Standalone);
            ASSERT_FALSE(standalone.isNull());
            EXPECT_EQ(standalone.format(), QImage::Format_ARGB32_Premultiplied);
            // QImage equality compares format and pixels, so the standalone reader's premultiplied
            // result must match the Qt reader's exactly.
            EXPECT_TRUE(standalone == DecodePicture(path, TPictureReader::Qt));
            ++pictures;
        }
    // Keeps the test from passing vacuously when no resources were found.
    EXPECT_GT(pictures, 0);
}

TEST(PictureDecoding, WhatEachReaderTakes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A half-transparent colour makes premultiplication matter.
    QImage sample(7, 5, QImage::Format_ARGB32);
    sample.fill(qRgba(200, 40, 90, 128));
    const std::string png = dir.filePath("sample.png").toStdString();
    const std::string jpeg = dir.filePath("sample.jpg").toStdString();
    ASSERT_TRUE(sample.save(QString::fromStdString(png)));
    ASSERT_TRUE(sample.save(QString::fromStdString(jpeg)));

    struct Case {
        const char* What;
        std::string FileName;
        bool Standalone;
        bool Qt;
    };
    // The JPEG is readable only through Qt; a missing file and a missing resource give a null
    // picture from both readers.
    for (const Case& c : {Case{"a PNG file", png, true, true}, Case{"a JPEG file", jpeg, false, true},
                          Case{"no file", dir.filePath("none.png").toStdString(), false, false},
                          Case{"no resource", ":/table/none.png", false, false}}) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(!DecodePicture(c.FileName, TPictureReader::Standalone).isNull(), c.Standalone);
        EXPECT_EQ(!DecodePicture(c.FileName, TPictureReader::Qt).isNull(), c.Qt);
    }
}
