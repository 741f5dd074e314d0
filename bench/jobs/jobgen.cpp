// Writes a generated job file:
//   jobgen [--formats K] [--pieces N] [--layouts M] [--seed S] output.json
#include "platform/corlith/testing/jobgenerator.h"
#include "platform/corlith/jobfile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv)
{
    jobgen::JobShape shape;
    const char *output = nullptr;
    for (int i = 1; i < argc; ++i) {
        // Takes the next argument as the value and moves i past it; it fails when no argument
        // follows or when atoi gives zero or less, which includes text that is not a number.
        auto number = [&](int &target) {
            if (i + 1 >= argc)
                return false;
            target = std::atoi(argv[++i]);
            return target > 0;
        };
        // The seed is parsed as an int and only then cast, so it must be positive like the other
        // values.
        int seed = 0;
        bool ok = true;
        // The first argument not starting with '-' is the output; a second such argument, an
        // unknown option, or --seed with a bad value falls to the last branch and is refused.
        if (!std::strcmp(argv[i], "--formats"))
            ok = number(shape.sheetFormats);
        else if (!std::strcmp(argv[i], "--pieces"))
            ok = number(shape.pieces);
        else if (!std::strcmp(argv[i], "--layouts"))
            ok = number(shape.layouts);
        else if (!std::strcmp(argv[i], "--seed") && (ok = number(seed)))
            shape.seed = std::uint32_t(seed);
        else if (argv[i][0] != '-' && !output)
            output = argv[i];
        else
            ok = false;
        if (!ok) {
            std::fprintf(stderr, "usage: jobgen [--formats K] [--pieces N] [--layouts M] [--seed S] output.json\n");
            return 2;
        }
    }
    if (!output) {
        std::fprintf(stderr, "jobgen: no output file named\n");
        return 2;
    }
    // Exit codes: 2 for bad usage, 1 when writing fails, 0 on success.
    const auto written = corlith::writeJobFile(jobgen::generateJob(shape), QString::fromLocal8Bit(output));
    if (!written) {
        std::fprintf(stderr, "jobgen: %s\n", qPrintable(written.error().toString()));
        return 1;
    }
    return 0;
}
