// JSON readers of the catalogue assets.
#include "engine/assets/Resources.h"
#include "game/core/JsonFields.h"
#include "game/profile/ItemDecorCatalogue.h"
#include "game/profile/RopeMaterial.h"
#include "game/profile/ShopSkinCatalogue.h"

namespace game {

namespace {
// Turns a text parser into a file loader, so the catalogues below share one way of reading and
// reporting. The parser is a plain function pointer, copied into the lambda, so the loader depends
// on nothing that ends with this call.
template <class T>
engine::ResourceLoader<T> JsonLoader(std::shared_ptr<T> (*parse)(const std::string&, std::string&)) {
    return [parse](const engine::ResourceFile& f, std::string& err) -> std::shared_ptr<T> {
        std::string text;
        // A failed read keeps the message ReadText was given err for; the parser never runs.
        if (!f.ReadText(text, err)) return nullptr;
        std::string why;
        auto value = parse(text, why);
        // The parser knows only the member at fault, so the file path is put in front of its
        // reason.
        if (!value) err = f.file.string() + ": " + why;
        return value;
    };
}
}  // namespace

void ShopSkinCatalogue::RegisterType() {
    engine::Resources::RegisterLoader<ShopSkinCatalogue>({".json"}, JsonLoader(&ShopSkinCatalogue::FromJson));
}
void ItemDecorCatalogue::RegisterType() {
    engine::Resources::RegisterLoader<ItemDecorCatalogue>({".json"}, JsonLoader(&ItemDecorCatalogue::FromJson));
}
void RopeMaterial::RegisterType() {
    // The asset is the whole list, so the loader is registered for the vector and not for a single
    // RopeMaterial.
    engine::Resources::RegisterLoader<std::vector<RopeMaterial>>({".json"}, JsonLoader(&RopeMaterial::ListFromJson));
}

using Json = nlohmann::json;

// Returns a reference into the catalogue, valid while dataItems is unchanged. The static empty
// list gives a missing row something lasting to refer to, so callers can loop or check the size
// without a null test.
const std::vector<InfoItem>& ShopSkinCatalogue::Row(int row) const {
    static const std::vector<InfoItem> kEmpty;
    if (row < 0 || row >= static_cast<int>(dataItems.size())) return kEmpty;
    return dataItems[static_cast<size_t>(row)].infoItems;
}

// Fills a local catalogue and hands it out only when every step succeeded, so a caller never sees
// a half-read one. Row() goes by position and not by eTabSkin, so the file has to list the dog row
// first and the toilet row second.
std::shared_ptr<ShopSkinCatalogue> ShopSkinCatalogue::FromJson(const std::string& text, std::string& error) {
    Json doc;
    if (!JsonFields::ParseObject(text, "ShopSkinCatalogue", doc, error)) return nullptr;
    auto cat = std::make_shared<ShopSkinCatalogue>();
    bool ok = JsonFields::ObjectArray(doc, "dataItems", "", error, [&](const Json& row, const std::string& at) {
        DataItem item;
        int32_t tab = 0;
        if (!JsonFields::Int(row, "eTabSkin", tab, at, error)) return false;
        // Checked before the cast, which would otherwise accept a number such as 2 and yield a
        // value with no enumerator.
        if (tab != 0 && tab != 1) {
            error = at + ".eTabSkin: " + std::to_string(tab) + " is neither Dog (0) nor Character (1)";
            return false;
        }
        item.eTabSkin = static_cast<eTabSkin>(tab);
        bool rowOk = JsonFields::ObjectArray(row, "infoItems", at, error, [&](const Json& e, const std::string& where) {
            InfoItem info;
            if (!JsonFields::Text(e, "idSkin", info.idSkin, where, error)) return false;
            if (!JsonFields::Text(e, "name", info.name, where, error)) return false;
            if (!JsonFields::Int(e, "price", info.price, where, error)) return false;
            // The position in this list becomes the item's id, so reordering the asset changes
            // what stored ids mean.
            item.infoItems.push_back(std::move(info));
            return true;
        });
        if (!rowOk) return false;
        cat->dataItems.push_back(std::move(item));
        return true;
    });
    if (!ok) return nullptr;
    return cat;
}

std::shared_ptr<ItemDecorCatalogue> ItemDecorCatalogue::FromJson(const std::string& text, std::string& error) {
    Json doc;
    if (!JsonFields::ParseObject(text, "ItemDecorCatalogue", doc, error)) return nullptr;
    auto cat = std::make_shared<ItemDecorCatalogue>();
    bool ok = JsonFields::ObjectArray(doc, "dataRoomObjs", "", error, [&](const Json& row, const std::string& at) {
        DataItemObj type;
        if (!JsonFields::Text(row, "name", type.name, at, error)) return false;
        // ID is stored as read; UserConfig finds a decor type by its row position instead.
        if (!JsonFields::Int(row, "ID", type.ID, at, error)) return false;
        bool rowOk =
            JsonFields::ObjectArray(row, "infoItemObjs", at, error, [&](const Json& e, const std::string& where) {
                InfoItemObj info;
                if (!JsonFields::Int(e, "price", info.price, where, error)) return false;
                type.infoItemObjs.push_back(info);
                return true;
            });
        if (!rowOk) return false;
        cat->dataRoomObjs.push_back(std::move(type));
        return true;
    });
    if (!ok) return nullptr;
    // Counted after the whole array is read so that the message can give the real number: 6 rows
    // pass, 7 are refused. UserConfig keeps its decor state in arrays indexed by type, hence the
    // limit.
    if (cat->dataRoomObjs.size() > kMaxTypes) {
        error =
            "dataRoomObjs: " + std::to_string(cat->dataRoomObjs.size()) + " decor types, the profile keeps at most 6";
        return nullptr;
    }
    return cat;
}

std::shared_ptr<std::vector<RopeMaterial>> RopeMaterial::ListFromJson(const std::string& text, std::string& error) {
    Json doc;
    if (!JsonFields::ParseObject(text, "RopeMaterials", doc, error)) return nullptr;
    auto list = std::make_shared<std::vector<RopeMaterial>>();
    bool ok = JsonFields::ObjectArray(doc, "ropeMaterials", "", error, [&](const Json& e, const std::string& at) {
        RopeMaterial m;
        bool mOk = JsonFields::Array(e, "materials", at, error, [&](const Json& name, const std::string& where) {
            // Elements arrive as raw JSON here, and get<std::string>() throws on any other type,
            // so the type is tested first.
            if (!name.is_string()) {
                error = where + ": expected a material path";
                return false;
            }
            m.materials.push_back(name.get<std::string>());
            return true;
        });
        if (!mOk) return false;
        list->push_back(std::move(m));
        return true;
    });
    if (!ok) return nullptr;
    return list;
}

}  // namespace game
