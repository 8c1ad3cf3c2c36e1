/*
 * Turns the installed system facts into a JSON object and into text the player can read or copy.
 * One process-wide pointer holds the source of the facts, and the details are gathered afresh from
 * it on each call. The one-line summary can also format details captured earlier, while the
 * copyable block uses current ones.
 */
#include "features/platform/farm_build_info.h"

#include "core/text.h"
#include "features/platform/default_system_facts.h"

namespace brotelia {
namespace {

// Created on first use, so it is never null, and install keeps it that way. A reference obtained
// from facts() may dangle once another source is installed.
std::shared_ptr<const SystemFacts>& installed() {
  static std::shared_ptr<const SystemFacts> facts = std::make_shared<DefaultSystemFacts>();
  return facts;
}

std::string text_member(const Json& info, std::string_view key) {
  const Json* value = find_field(info, key);
  if (value == nullptr) return "";
  // Strings are returned without JSON quotes; other values are given as their JSON text, and a
  // missing key as empty text.
  if (value->is_string()) return value->get<std::string>();
  return value->dump();
}

}  // namespace

void FarmBuildInfo::install(std::shared_ptr<const SystemFacts> facts) {
  installed() = facts ? std::move(facts) : std::make_shared<DefaultSystemFacts>();
}

const SystemFacts& FarmBuildInfo::facts() {
  return *installed();
}

bool FarmBuildInfo::deck_detected(std::string_view environment, std::string_view gpu) {
  if (environment == "1") return true;
  // Lowercasing lets the name fragments match whatever case the driver reports.
  std::string lower = utf8_lower(gpu);
  return lower.find("amd custom gpu 0405") != std::string::npos || lower.find("vangogh") != std::string::npos;
}

bool FarmBuildInfo::is_steam_deck() {
  const SystemFacts& f = facts();
  return deck_detected(f.environment("SteamDeck").value_or(""), f.gpu_name());
}

Json FarmBuildInfo::details() {
  const SystemFacts& f = facts();
  std::string gpu = trim(f.gpu_name());
  if (gpu.empty()) gpu = tr("desconhecida");
  Json info = Json::object();
  info["game_version"] = f.game_version();
  // Trimming removes the trailing space left by an empty version: "Linux " becomes "Linux".
  info["os"] = trim(f.os_name() + " " + f.os_version());
  info["gpu"] = gpu;
  info["renderer"] = f.renderer();
  info["language"] = f.locale();
  info["steam_deck"] = is_steam_deck();
  return info;
}

std::string FarmBuildInfo::version_line() {
  return trf("Versão %s", facts().game_version());
}

std::string FarmBuildInfo::deck_line(bool detected) {
  return detected ? tr("Steam Deck: sim") : tr("Steam Deck: não");
}

std::string FarmBuildInfo::short_line(const Json& info) {
  // The conditional yields a temporary in either case, and binding it to the const reference keeps
  // it alive until the function returns.
  const Json& source = info.is_object() && !info.empty() ? info : details();
  bool deck = boolean_field(source, "steam_deck").value_or(false);
  return trf("Brotelia %s · %s · GPU: %s · Renderer: %s · Idioma: %s", text_member(source, "game_version"),
             text_member(source, "os"), text_member(source, "gpu"), text_member(source, "renderer"),
             text_member(source, "language")) +
         " · " + deck_line(deck);
}

std::string FarmBuildInfo::copy_block() {
  Json info = details();
  std::string block;
  block += trf("Brotelia %s", text_member(info, "game_version")) + "\n";
  block += trf("Sistema: %s", text_member(info, "os")) + "\n";
  block += trf("Placa de vídeo: %s", text_member(info, "gpu")) + "\n";
  block += trf("Renderer: %s", text_member(info, "renderer")) + "\n";
  block += trf("Idioma: %s", text_member(info, "language")) + "\n";
  block += deck_line(boolean_field(info, "steam_deck").value_or(false)) + "\n";
  return block;
}

}  // namespace brotelia
