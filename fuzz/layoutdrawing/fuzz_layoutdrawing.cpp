// Draws every layout of a job parsed from arbitrary bytes with every drawing option and
// hit-tests points of the drawing: odd cut trees and placements must neither crash nor hang.
#include "platform/corlith/corlith_draw.h"
#include "platform/corlith/corlith_job.h"
#include "platform/corlith/jobbuild.h"
#include "platform/corlith/jobfile.h"
#include "platform/corlith/jobrecords.h"
#include "platform/corlith/ownedchain.h"
#include "platform/corlith/recordstore.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The application object is made once per process on the offscreen platform, before any
    // QPainter use, and is never deleted; the statics keep argc and argv alive as long as it
    // lives.
    static int argc = 1;
    static char name[] = "fuzz_layoutdrawing";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;

    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    auto parsed = corlith::parseJob(bytes, QStringLiteral("fuzz.json"));
    if (!parsed)
        return 0;
    // The chain owns the built job and frees it when the run ends; a job that parsed must also
    // build, so a null result aborts.
    const corlith::OwnedChain owned(corlith::buildJob(*parsed, QStringLiteral("fuzz.json")));
    void *job = owned.get();
    if (!job)
        std::abort();
    QImage image(160, 120, QImage::Format_RGB32);
    int drawn = 0;
    // Layouts are followed through their record links, capped at 50, so a long or looping chain
    // cannot hang the run.
    for (void *layout = corlith::linkAt(job, corlith::rec::job::FirstLayout); layout && drawn < 50;
         layout = corlith::nextRecord(layout), ++drawn) {
        image.fill(Qt::white);
        QPainter painter(&image);
        // Odd-indexed layouts draw with every mask bit set and even-indexed ones with the 0x100
        // bit cleared, so both settings of that bit get inputs.
        const uint32_t mask = drawn % 2 ? 0xFFFFFFFFu : 0xFFFFFEFFu;
        if (PrintElab(&painter, layout, GetLMain(), job, 0, mask, 0, 0, 160, 120) != 0)
            std::abort();
        void *tree = corlith::linkAt(layout, corlith::rec::layout::CutTree);
        // Hit-tests a grid of 8 rows (y = 0, 17, …, 119) by 13 columns (x = 0, 13, …, 156), 104
        // points per layout; the cut tree may be null and the result is ignored.
        for (int y = 0; y < 120; y += 17)
            for (int x = 0; x < 160; x += 13)
                (void)QueryFromScreenTAGLIO(tree, x, y);
    }
    return 0;
}
