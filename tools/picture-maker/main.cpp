// picture-maker: writes one sample picture into a folder.
//
//     picture-maker OUT_FOLDER [--regions N] [--numbers N] [--seed N] [--wallpaper] [--special]
//                   [--grid|--mandala|--subject NAME] [--size WIDTHxHEIGHT] [--tiny] [--preview FILE]
//
// NAME: flowers, animals, ocean, mandala, pattern or landscape.
#include "tools/picture-maker/PictureMaker.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Returns the exit status as well as printing, so main can reject a bad command line with a single
// return; 2 keeps that apart from the 1 of a picture that could not be made.
int Usage()
{
    std::fprintf(stderr,
        "usage: picture-maker OUT_FOLDER [--regions N] [--numbers N] [--seed N] [--wallpaper] "
        "[--special] [--grid|--mandala|--subject NAME] [--size WIDTHxHEIGHT] [--tiny] [--preview FILE]\n");
    return 2;
}

}

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    picture_maker::PictureOptions options;
    std::string folder = argv[1];
    std::string preview;
    // Flags apply from left to right, and --tiny replaces the whole options struct: "--seed 5
    // --tiny" loses the seed, while "--tiny --seed 5" keeps it. The folder and preview are held
    // outside the struct and survive.
    for (int i = 2; i < argc; ++i) {
        std::string flag = argv[i];
        // With no argument left, a flag that needs a value matches no branch and ends in the usage
        // message.
        bool hasValue = i + 1 < argc;
        if (flag == "--regions" && hasValue)
            options.regions = std::atoi(argv[++i]);
        else if (flag == "--numbers" && hasValue)
            options.numbers = std::atoi(argv[++i]);
        else if (flag == "--seed" && hasValue)
            options.seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (flag == "--size" && hasValue
            && std::sscanf(argv[++i], "%dx%d", &options.regionWidth, &options.regionHeight) == 2)
            continue;
        else if (flag == "--subject" && hasValue) {
            auto subject = picture_maker::SubjectNamed(argv[++i]);
            if (!subject)
                return Usage();
            options.subject = *subject;
        } else if (flag == "--preview" && hasValue)
            preview = argv[++i];
        else if (flag == "--wallpaper")
            options.kind = picture_maker::PictureKind::Wallpaper;
        else if (flag == "--special")
            options.special = true;
        else if (flag == "--grid")
            options.grid = true;
        else if (flag == "--mandala")
            options.mandala = true;
        else if (flag == "--tiny")
            options = picture_maker::TinyFixture();
        else
            return Usage();
    }
    // Text that is not a number becomes 0 through atoi, so "--regions abc" is rejected here. A
    // width or height of 0 passes.
    if (options.regions < 1 || options.numbers < 1 || options.regionWidth < 0 || options.regionHeight < 0)
        return Usage();
    auto picture = picture_maker::MakePicture(options, folder, preview);
    if (!picture)
        return 1;
    // The size comes from the finished picture, not from the options.
    std::printf("%s: %zu regions, %zu numbers, region map %dx%d\n", folder.c_str(), picture->centres.size(),
        picture->numbers.size(), picture->regionWidth, picture->regionHeight);
    return 0;
}
