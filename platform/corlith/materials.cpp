// Material types.
#include "platform/corlith/corlith_materials.h"
#include "platform/corlith/setupstate.h"

namespace {

struct MaterialType {
    int32_t id;
    const char *description;
};

// Ids are those stored in jobs; they need not follow the list order.
constexpr MaterialType kTypes[] = {
    {1, "MAT_MONOLITICO"},
    {2, "MAT_STRATIFICATO"},
    {3, "MAT_VETROCAMERA"},
    {5, "MAT_SPECCHIO"},
    {8, "MAT_TEMPERATO"},
};
constexpr int32_t kTypeCount = int32_t(std::size(kTypes));

} // namespace

// index is a position in kTypes, not a material id. An index outside the list answers -1.
int32_t GetDescrTipoMat(int32_t index, char *buf, int32_t size)
{
    if (index < 0 || index >= kTypeCount)
        return -1;
    return corlith::giveText(QByteArray(kTypes[index].description), buf, size);
}

// Maps a stored id to its list index: id 5 gives 3, and id 4 gives -1. GetIdTipoMat(3) gives 5
// back.
int32_t GetIndexFromTipoMat(int32_t id)
{
    for (int32_t i = 0; i < kTypeCount; ++i) {
        if (kTypes[i].id == id)
            return i;
    }
    return -1;
}

int32_t GetIdTipoMat(int32_t index)
{
    return index >= 0 && index < kTypeCount ? kTypes[index].id : -1;
}
