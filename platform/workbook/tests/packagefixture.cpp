/*
 * Builds zip packages in memory for the reader tests by having libzip write an archive into a
 * temporary folder and then reading the file back. makeXlsxPackage and makeOdsPackage assemble the
 * XML parts of a minimal .xlsx or .ods around the fragments a test passes. Both go through
 * makeZip, so part order and the uncompressed first part come from there.
 */
#include "packagefixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

namespace workbook::testing {

QByteArray makeZip(const std::vector<std::pair<QByteArray, QByteArray>> &parts)
{
    // The QTemporaryDir removes the archive when the function returns, after its bytes have been
    // read.
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("package.zip")));
    int error = 0;
    zip_t *archive = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return {};
    bool first = true;
    for (const auto &[name, content] : parts) {
        // With freep 0, libzip does not free the buffer. The parts must outlive zip_close, which
        // reads the sources as it writes the archive.
        zip_source_t *source = zip_source_buffer(archive, content.constData(), zip_uint64_t(content.size()), 0);
        // ZIP_FL_OVERWRITE makes a later part with the same name replace the earlier one.
        const zip_int64_t index = zip_file_add(archive, name.constData(), source, ZIP_FL_OVERWRITE);
        if (index < 0) {
            // zip_file_add takes the source only on success, so a failed add frees it here and
            // leaves the part out.
            zip_source_free(source);
            continue;
        }
        if (first)
            zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
        // first is cleared only after a part was added, so if the first add fails the next added
        // part is the one stored.
        first = false;
    }
    // zip_close writes the archive; its result is not checked, and a file that cannot be opened
    // yields an empty array.
    zip_close(archive);
    QFile file(QString::fromUtf8(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray makeXlsxPackage(const QByteArray &sheetData, const QByteArray &sharedStrings, const QByteArray &cellXfs,
                           bool date1904, const QByteArray &numFmts)
{
    const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    const QByteArray rns = "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    const QByteArray relNs = "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"";
    // The styles relationship uses an absolute target, while the sheet and shared strings use
    // targets relative to the xl folder.
    const QByteArray typeBase = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    return makeZip({
        {"[Content_Types].xml", "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {"_rels/.rels", "<Relationships " + relNs + "><Relationship Id=\"rId1\" Type=\"" + typeBase
             + "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml", "<workbook " + ns + " " + rns + "><workbookPr" + (date1904 ? " date1904=\"1\"" : "")
             + "/><sheets><sheet name=\"Data\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels", "<Relationships " + relNs + "><Relationship Id=\"rId1\" Type=\"" + typeBase
             + "worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + typeBase
             + "sharedStrings\" Target=\"sharedStrings.xml\"/><Relationship Id=\"rId3\" Type=\"" + typeBase
             + "styles\" Target=\"/xl/styles.xml\"/></Relationships>"},
        {"xl/sharedStrings.xml", "<sst " + ns + ">" + sharedStrings + "</sst>"},
        {"xl/styles.xml", "<styleSheet " + ns + ">" + (numFmts.isEmpty() ? QByteArray() : "<numFmts>" + numFmts + "</numFmts>")
             + "<cellXfs>" + cellXfs + "</cellXfs></styleSheet>"},
        {"xl/worksheets/sheet1.xml", "<worksheet " + ns + "><sheetData>" + sheetData + "</sheetData></worksheet>"},
    });
}

QByteArray makeOdsPackage(const QByteArray &tables, const QByteArray &active)
{
    const QByteArray ns = "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                          "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                          "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                          "xmlns:config=\"urn:oasis:names:tc:opendocument:xmlns:config:1.0\"";
    // mimetype comes first, so makeZip stores it uncompressed.
    std::vector<std::pair<QByteArray, QByteArray>> parts = {
        {"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
        {"content.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content " + ns
             + "><office:body><office:spreadsheet>" + tables
             + "</office:spreadsheet></office:body></office:document-content>"},
    };
    // Without an active name no settings.xml is written, and the reader falls back to the first
    // table.
    if (!active.isEmpty())
        parts.push_back({"settings.xml", "<office:document-settings " + ns
                             + "><office:settings><config:config-item-set config:name=\"ooo:view-settings\">"
                               "<config:config-item config:name=\"ActiveTable\" config:type=\"string\">"
                             + active + "</config:config-item></config:config-item-set></office:settings>"
                               "</office:document-settings>"});
    return makeZip(parts);
}

} // namespace workbook::testing
