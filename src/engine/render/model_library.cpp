/*
 * Caches import results by path and check together, so one file requested under both checks is
 * read twice and held as two entries.
 */
#include "engine/render/model_library.h"

#include <QDir>
#include <QFileInfo>

namespace brotelia {

ModelLibrary::ModelLibrary(std::string base) : _base(std::move(base)) {}

std::string ModelLibrary::default_base() {
  // absolutePath drops the last component: an assets folder at /p/assets gives /p.
  return QFileInfo(QStringLiteral(BROTELIA_ASSETS_DIR)).absolutePath().toStdString();
}

const GltfImporter::Result& ModelLibrary::load(const std::string& path, Check check) {
  const auto key = std::make_pair(path, check);
  auto it = _models.find(key);
  if (it != _models.end()) return it->second;
  const QString relative = QString::fromStdString(path);
  GltfImporter::Result result;
  // The test looks at the text alone, so even a file name such as a..b.glb is refused.
  if (relative.isEmpty() || QDir::isAbsolutePath(relative) || relative.contains(QStringLiteral(".."))) {
    result.error = path + ": a model path must lie inside the project";
  } else {
    const std::string full = QDir(QString::fromStdString(_base)).filePath(relative).toStdString();
    result = GltfImporter::load_file(full, path);
    if (result.ok() && check == Check::Bed) {
      std::string why = GltfImporter::check_bed(*result.scene);
      if (!why.empty()) result = {nullptr, std::move(why)};
    }
  }
  // A std::map does not move its entries on insertion, so references returned earlier stay valid
  // as more models are added.
  return _models.emplace(key, std::move(result)).first->second;
}

}  // namespace brotelia
