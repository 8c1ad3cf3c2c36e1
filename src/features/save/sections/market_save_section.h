#pragma once
// The goods waiting on the market stalls: the primary stall's lots under "lots", every other stall with
// lots under "stalls".
#include "features/save/save_section.h"
#include "features/shop/market_queue.h"

namespace brotelia {

class MarketSaveSection : public SaveSection {
 public:
  static constexpr std::string_view BAD_QUEUE = "Fila de vendas inválida.";
  static constexpr std::string_view BAD_LOT = "Lote da barraca inválido.";
  static constexpr std::string_view IDLE_PROGRESS = "Progresso sem venda.";
  static constexpr std::string_view BAD_STALLS = "Barracas inválidas.";
  static constexpr std::string_view BAD_STALL = "Barraca inválida.";

  MarketSaveSection();

  Json capture(const FarmSession& session) const override;
  std::string validate(const Json& payload, SaveContext& context) const override;
  // Runs after objects and inventory, so the stalls exist and goods can go back to the barn.
  void restore(FarmSession& session, const Json& data) const override;
  // The saved lots, onto the stall a new farm starts with; `return_old_surplus` runs once the barn is
  // loaded.
  void restore_old(OldSave& save) const override;
  void return_old_surplus(OldSave& save) const;

 private:
  MarketQueue::OfferLookup offers(std::int64_t schema) const;
  double sale_limit() const;
};

}  // namespace brotelia
