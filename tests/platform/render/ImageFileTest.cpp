// The picture decoder on files it must refuse before the decoder reads them (tables it would
// write past, compressed data that inflates far past the picture) and on sound ones.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/render/ImageFile.h"

namespace {

std::string fixture(const std::string& name) {
    std::ifstream file(std::string(PAWMEND_TEST_DATA_DIR) + "/textures/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// halves.jpg: its first Huffman table's 16 code counts (12 codes) are bytes 178 to 193; its
// scan's first component names its tables (DC << 4 | AC) at byte 599.
std::string withBytes(std::string bytes, std::initializer_list<std::pair<size_t, char>> changes) {
    for (auto [at, value] : changes) bytes.at(at) = value;
    return bytes;
}

TEST(ImageDecode, RefusesWhatTheDecoderWouldMishandleAndDecodesSoundPictures) {
    const std::string jpeg = fixture("halves.jpg");
    // A 1 x 1 PNG whose pixel data inflates to 1 MiB.
    const std::string inflating = fixture("inflates.png");
    ASSERT_EQ(jpeg.size(), 625u);
    ASSERT_EQ(inflating.size(), 1096u);
    // A 64 x 64 PNG (found by fuzzing) whose first IDAT chunk is empty, then corrupt data: the
    // decoder copies zero bytes from a null pointer on its way (seen by the undefined-behaviour
    // checks) and names the bad chunk by its raw bytes.
    const std::string emptyChunk = fixture("empty-idat.png");
    ASSERT_EQ(emptyChunk.size(), 159u);
    struct Case {
        const char* what;
        std::string bytes;
        int maxSide;
        std::string problem;  // "": decodes
    };
    const Case cases[] = {
        {"sound JPEG", jpeg, 64, ""},
        {"a table of 522 codes", withBytes(jpeg, {{192, '\xff'}, {193, '\xff'}}), 64,
         "a corrupt JPEG picture (a Huffman table of 522 codes)"},
        {"a scan naming tables never defined", withBytes(jpeg, {{599, '\x33'}}), 64,
         "a corrupt JPEG picture (a scan uses a Huffman table it does not define)"},
        {"data inflating past a small bound", inflating, 64, "cannot decode it: outofmem"},
        {"the same within the real bound", inflating, 2048, ""},
        {"an empty IDAT chunk, then corrupt data (the file's bytes are not quoted raw)", emptyChunk, 64,
         "cannot decode it: ???? PNG chunk not known"},
    };
    for (const Case& c : cases) {
        engine::DecodedImage image;
        std::string problem;
        const bool decoded = engine::decodeImage(c.bytes, c.maxSide, image, problem);
        EXPECT_EQ(decoded, c.problem.empty()) << c.what << ": " << problem;
        EXPECT_EQ(problem, c.problem) << c.what;
        if (decoded) {
            EXPECT_EQ(image.pixels.size(), static_cast<size_t>(image.width) * image.height * 4) << c.what;
        } else {
            EXPECT_TRUE(image.pixels.empty()) << c.what;
        }
    }
}

}  // namespace
