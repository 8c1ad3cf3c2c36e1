<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
  <context>
    <name>brotelia</name>
    <message>
      <source> (mín. %s)</source>
      <translation> (min. %s)</translation>
    </message>
    <message>
      <source> · rebrota</source>
      <translation> · regrows</translation>
    </message>
    <message>
      <source>%d / %d min</source>
      <translation>%d / %d min</translation>
    </message>
    <message>
      <source>%d de %d conquistas</source>
      <translation>%d of %d achievements</translation>
    </message>
    <message>
      <source>%d h %d min</source>
      <translation>%d h %d min</translation>
    </message>
    <message>
      <source>%d min</source>
      <translation>%d min</translation>
    </message>
    <message>
      <source>%d min %d s</source>
      <translation>%d min %d s</translation>
    </message>
    <message>
      <source>%d moedas</source>
      <translation>%d coins</translation>
    </message>
    <message>
      <source>%d pedidos ao mesmo tempo. O pagamento dos pedidos já abertos não muda.</source>
      <translation>%d orders at a time. Orders already open keep their payment.</translation>
    </message>
    <message>
      <source>%d s</source>
      <translation>%d s</translation>
    </message>
    <message>
      <source>%d%% · jogo pausado</source>
      <translation>%d%% · game paused</translation>
    </message>
    <message>
      <source>%d%% · pronto em %s</source>
      <translation>%d%% · ready in %s</translation>
    </message>
    <message>
      <source>%s
Insumos: %s
Saídas: %s · %s</source>
      <translation>%s
Ingredients: %s
Outputs: %s · %s</translation>
    </message>
    <message>
      <source>%s (%d)</source>
      <translation>%s (%d)</translation>
    </message>
    <message>
      <source>%s gigante</source>
      <translation>Giant %s</translation>
    </message>
    <message>
      <source>%s gigante! Colha com a cesta ou a foice.</source>
      <translation>Giant %s! Harvest it with the basket or the sickle.</translation>
    </message>
    <message>
      <source>%s no celeiro!</source>
      <translation>%s in the barn!</translation>
    </message>
    <message>
      <source>%s · %d canteiros
%s</source>
      <translation>%s · %d beds
%s</translation>
    </message>
    <message>
      <source>%s · %d moedas por unidade</source>
      <translation>%s · %d coins each</translation>
    </message>
    <message>
      <source>%s · %d pedidos · pedidos pagam %s×</source>
      <translation>%s · %d orders · orders pay %s×</translation>
    </message>
    <message>
      <source>%s · %d/%d animais</source>
      <translation>%s · %d/%d animals</translation>
    </message>
    <message>
      <source>%s · %d/%d para %s · pedidos pagam %s×</source>
      <translation>%s · %d/%d to %s · orders pay %s×</translation>
    </message>
    <message>
      <source>%s · %s</source>
      <translation>%s · %s</translation>
    </message>
    <message>
      <source>%s · %s (%d)</source>
      <translation>%s · %s (%d)</translation>
    </message>
    <message>
      <source>%s · alternar velocidade</source>
      <translation>%s · change speed</translation>
    </message>
    <message>
      <source>%s · aplicar no canteiro</source>
      <translation>%s · apply to a bed</translation>
    </message>
    <message>
      <source>%s · comendo %s · %s para o próximo</source>
      <translation>%s · eating %s · next in %s</translation>
    </message>
    <message>
      <source>%s · fila %d/%d</source>
      <translation>%s · queue %d/%d</translation>
    </message>
    <message>
      <source>%s · no comedouro %d · no celeiro %d</source>
      <translation>%s · in the feeder %d · in the barn %d</translation>
    </message>
    <message>
      <source>%s · nível %d</source>
      <translation>%s · level %d</translation>
    </message>
    <message>
      <source>%s · plantar</source>
      <translation>%s · plant</translation>
    </message>
    <message>
      <source>%s · sem ração</source>
      <translation>%s · no feed</translation>
    </message>
    <message>
      <source>%s ×%d</source>
      <translation>%s ×%d</translation>
    </message>
    <message>
      <source>%s ×%d
Vende por %d cada · %d no total</source>
      <translation>%s ×%d
Sells for %d each · %d in all</translation>
    </message>
    <message>
      <source>%s ×%d · %d moedas · ~%s</source>
      <translation>%s ×%d · %d coins · ~%s</translation>
    </message>
    <message>
      <source>%s ×%d · você tem %d</source>
      <translation>%s ×%d · you have %d</translation>
    </message>
    <message>
      <source>%s → %s em %s</source>
      <translation>%s → %s in %s</translation>
    </message>
    <message>
      <source>%s: %d pedras.</source>
      <translation>%s: %d rocks.</translation>
    </message>
    <message>
      <source>%s: %d árvores.</source>
      <translation>%s: %d trees.</translation>
    </message>
    <message>
      <source>%s: %s</source>
      <translation>%s: %s</translation>
    </message>
    <message>
      <source>%s: as colheitas daqui saem melhores.</source>
      <translation>%s: crops grown here come out better.</translation>
    </message>
    <message>
      <source>%s: terra boa para plantar.</source>
      <translation>%s: good soil for planting.</translation>
    </message>
    <message>
      <source>%s: um mistério para depois.</source>
      <translation>%s: a mystery for later.</translation>
    </message>
    <message>
      <source>%s: água no meio do lote.</source>
      <translation>%s: water in the middle of the lot.</translation>
    </message>
    <message>
      <source>+%d XP</source>
      <translation>+%d XP</translation>
    </message>
    <message>
      <source>+%d moedas</source>
      <translation>+%d coins</translation>
    </message>
    <message>
      <source>+1 reputação</source>
      <translation>+1 reputation</translation>
    </message>
    <message>
      <source>+10% velocidade · 20% prata · 7% ouro. Aplicar pela barra antes de amadurecer.</source>
      <translation>+10% speed · 20% silver · 7% gold. Apply from the bar before the crop ripens.</translation>
    </message>
    <message>
      <source>1 ciclo</source>
      <translation>1 cycle</translation>
    </message>
    <message>
      <source>1x</source>
      <translation>1x</translation>
    </message>
    <message>
      <source>20% prata · 7% ouro</source>
      <translation>20% silver · 7% gold</translation>
    </message>
    <message>
      <source>A fazenda continua com o jogo fechado</source>
      <translation>The farm keeps going while the game is closed</translation>
    </message>
    <message>
      <source>A fazenda cresceu 4 h, o máximo</source>
      <translation>The farm grew for 4 h, the maximum</translation>
    </message>
    <message>
      <source>A ilha inteira</source>
      <translation>The whole island</translation>
    </message>
    <message>
      <source>A terra aqui parece escura e fofa.</source>
      <translation>The soil here looks dark and loose.</translation>
    </message>
    <message>
      <source>Abrigo</source>
      <translation>Shelter</translation>
    </message>
    <message>
      <source>Abrigo cheio. Melhore para caber mais.</source>
      <translation>Shelter full. Upgrade it to fit more.</translation>
    </message>
    <message>
      <source>Abrigo de animais inválido.</source>
      <translation>Invalid animal shelter.</translation>
    </message>
    <message>
      <source>Abrigo de animal ausente.</source>
      <translation>Animal shelter missing.</translation>
    </message>
    <message>
      <source>Abrir</source>
      <translation>Open</translation>
    </message>
    <message>
      <source>Abrir objetivos</source>
      <translation>Open objectives</translation>
    </message>
    <message>
      <source>Abrir pasta</source>
      <translation>Open folder</translation>
    </message>
    <message>
      <source>Abrir pasta de dados</source>
      <translation>Open data folder</translation>
    </message>
    <message>
      <source>Abóbora</source>
      <translation>Pumpkin</translation>
    </message>
    <message>
      <source>Abóboras</source>
      <translation>Pumpkins</translation>
    </message>
    <message>
      <source>Achou um problema ou tem uma ideia? Copie as informações abaixo e mande no Discord, contando o que aconteceu. A pasta de dados tem o save e os logs.</source>
      <translation>Found a problem or have an idea? Copy the information below and send it on Discord, telling us what happened. The data folder has the save and the logs.</translation>
    </message>
    <message>
      <source>Adubo</source>
      <translation>Fertiliser</translation>
    </message>
    <message>
      <source>Adubo aplicado para este ciclo.</source>
      <translation>Fertiliser applied for this cycle.</translation>
    </message>
    <message>
      <source>Adubo de esterco</source>
      <translation>Manure fertiliser</translation>
    </message>
    <message>
      <source>Adubo de restos</source>
      <translation>Scrap fertiliser</translation>
    </message>
    <message>
      <source>Adubo fora do canteiro.</source>
      <translation>Fertiliser outside a bed.</translation>
    </message>
    <message>
      <source>Adubos</source>
      <translation>Fertilisers</translation>
    </message>
    <message>
      <source>Agricultor dedicado</source>
      <translation>Dedicated farmer</translation>
    </message>
    <message>
      <source>Ajuda e controles</source>
      <translation>Help and controls</translation>
    </message>
    <message>
      <source>Ajuda e feedback</source>
      <translation>Help and feedback</translation>
    </message>
    <message>
      <source>Alcance 75 de reputação.</source>
      <translation>Reach 75 reputation.</translation>
    </message>
    <message>
      <source>Alcance o nível 10.</source>
      <translation>Reach level 10.</translation>
    </message>
    <message>
      <source>Alcance o nível 20.</source>
      <translation>Reach level 20.</translation>
    </message>
    <message>
      <source>Alcance o nível 30.</source>
      <translation>Reach level 30.</translation>
    </message>
    <message>
      <source>Alcance o nível 5.</source>
      <translation>Reach level 5.</translation>
    </message>
    <message>
      <source>Alcance o nível indicado para comprar.</source>
      <translation>Reach the level shown to buy.</translation>
    </message>
    <message>
      <source>Alcance o nível indicado para melhorar.</source>
      <translation>Reach the level shown to upgrade.</translation>
    </message>
    <message>
      <source>Alcance o nível indicado.</source>
      <translation>Reach the level shown.</translation>
    </message>
    <message>
      <source>Alface</source>
      <translation>Lettuce</translation>
    </message>
    <message>
      <source>Alfaces</source>
      <translation>Lettuces</translation>
    </message>
    <message>
      <source>Alimente as galinhas 5 vezes.</source>
      <translation>Feed the chickens 5 times.</translation>
    </message>
    <message>
      <source>Alta</source>
      <translation>High</translation>
    </message>
    <message>
      <source>Animais</source>
      <translation>Animals</translation>
    </message>
    <message>
      <source>Animais demais num abrigo.</source>
      <translation>Too many animals in one shelter.</translation>
    </message>
    <message>
      <source>Animais inválidos.</source>
      <translation>Invalid animals.</translation>
    </message>
    <message>
      <source>Animal comendo o que não come.</source>
      <translation>Animal eating what it does not eat.</translation>
    </message>
    <message>
      <source>Animal desconhecido.</source>
      <translation>Unknown animal.</translation>
    </message>
    <message>
      <source>Animal inválido ou repetido.</source>
      <translation>Invalid or repeated animal.</translation>
    </message>
    <message>
      <source>Animal inválido.</source>
      <translation>Invalid animal.</translation>
    </message>
    <message>
      <source>Antisserrilhamento (MSAA)</source>
      <translation>Anti-aliasing (MSAA)</translation>
    </message>
    <message>
      <source>Aqui é com %s.</source>
      <translation>This needs %s.</translation>
    </message>
    <message>
      <source>Are 3 canteiros com a enxada.</source>
      <translation>Till 3 beds with the hoe.</translation>
    </message>
    <message>
      <source>Are mais 6 canteiros para a plantação crescer.</source>
      <translation>Till 6 more beds so the field can grow.</translation>
    </message>
    <message>
      <source>Arquivo alterado ou inválido. Carregue antes de salvar; original preservado.</source>
      <translation>File changed or invalid. Load it before saving; the original was kept.</translation>
    </message>
    <message>
      <source>Arraste para cultivar. Toque para inspecionar.
Segure um objeto para abrir suas opções.
Celeiro: consultar estoque. Barraca: vender.</source>
      <translation>Drag to farm. Tap to inspect.
Hold an object to open its options.
Barn: check stock. Stall: sell.</translation>
    </message>
    <message>
      <source>Arraste sementes ou adubo para este espaço</source>
      <translation>Drag seeds or fertiliser to this slot</translation>
    </message>
    <message>
      <source>Arraste sementes ou adubo para os espaços 7–0 da barra.</source>
      <translation>Drag seeds or fertiliser to slots 7–0 of the bar.</translation>
    </message>
    <message>
      <source>Arvoredo do leste</source>
      <translation>Eastern grove</translation>
    </message>
    <message>
      <source>As saídas vão automaticamente para o celeiro.</source>
      <translation>Outputs go to the barn automatically.</translation>
    </message>
    <message>
      <source>Asse 10 pães.</source>
      <translation>Bake 10 loaves of bread.</translation>
    </message>
    <message>
      <source>Asse 2 pães na padaria.</source>
      <translation>Bake 2 loaves of bread at the bakery.</translation>
    </message>
    <message>
      <source>Atalho de ferramenta inválido ou repetido.</source>
      <translation>Invalid or repeated tool shortcut.</translation>
    </message>
    <message>
      <source>Automático</source>
      <translation>Automatic</translation>
    </message>
    <message>
      <source>Baixa</source>
      <translation>Low</translation>
    </message>
    <message>
      <source>Balcão</source>
      <translation>Counter</translation>
    </message>
    <message>
      <source>Balcão livre. Clique num produto do celeiro para expor aqui.</source>
      <translation>Free counter. Click a product in the barn to put it on display here.</translation>
    </message>
    <message>
      <source>Balcão livre. Toque num produto do celeiro para expor aqui.</source>
      <translation>Free counter. Tap a product in the barn to put it on display here.</translation>
    </message>
    <message>
      <source>Balcões cheios. Aguarde uma venda ou devolva itens ao celeiro.</source>
      <translation>Counters full. Wait for a sale or return items to the barn.</translation>
    </message>
    <message>
      <source>Banca extra</source>
      <translation>Extra stand</translation>
    </message>
    <message>
      <source>Banco de jardim</source>
      <translation>Garden bench</translation>
    </message>
    <message>
      <source>Barra de sementes inválida.</source>
      <translation>Invalid seed bar.</translation>
    </message>
    <message>
      <source>Barraca</source>
      <translation>Stall</translation>
    </message>
    <message>
      <source>Barraca %d de %d · nível %d · %d balcões × %d</source>
      <translation>Stall %d of %d · level %d · %d counters × %d</translation>
    </message>
    <message>
      <source>Barraca da feira</source>
      <translation>Market stall</translation>
    </message>
    <message>
      <source>Barraca de vendas</source>
      <translation>Market stall</translation>
    </message>
    <message>
      <source>Barraca inválida.</source>
      <translation>Invalid stall.</translation>
    </message>
    <message>
      <source>Barraca vendeu %d itens · +%d moedas</source>
      <translation>Stall sold %d items · +%d coins</translation>
    </message>
    <message>
      <source>Barracas inválidas.</source>
      <translation>Invalid stalls.</translation>
    </message>
    <message>
      <source>Batata</source>
      <translation>Potato</translation>
    </message>
    <message>
      <source>Batatas</source>
      <translation>Potatoes</translation>
    </message>
    <message>
      <source>Bem-vindo de volta</source>
      <translation>Welcome back</translation>
    </message>
    <message>
      <source>Bloqueada</source>
      <translation>Locked</translation>
    </message>
    <message>
      <source>Bolo de morango</source>
      <translation>Strawberry cake</translation>
    </message>
    <message>
      <source>Bolos de morango</source>
      <translation>Strawberry cakes</translation>
    </message>
    <message>
      <source>Bosque do leste</source>
      <translation>Eastern woods</translation>
    </message>
    <message>
      <source>Brotelia</source>
      <translation>Brotelia</translation>
    </message>
    <message>
      <source>Brotelia %s</source>
      <translation>Brotelia %s</translation>
    </message>
    <message>
      <source>Brotelia %s · %s · GPU: %s · Renderer: %s · Idioma: %s</source>
      <translation>Brotelia %s · %s · GPU: %s · Renderer: %s · Language: %s</translation>
    </message>
    <message>
      <source>Broto</source>
      <translation>Sprout</translation>
    </message>
    <message>
      <source>Cada animal come uma ração por vez. Os produtos e o esterco vão direto para o celeiro.</source>
      <translation>Each animal eats one feed at a time. Products and manure go straight to the barn.</translation>
    </message>
    <message>
      <source>Cada pedido paga mais que a barraca e dá +1 de reputação.</source>
      <translation>Each order pays more than the stall and gives +1 reputation.</translation>
    </message>
    <message>
      <source>Caminho de pedra</source>
      <translation>Stone path</translation>
    </message>
    <message>
      <source>Campo de salvamento desconhecido ignorado: %s</source>
      <translation>Unknown save field ignored: %s</translation>
    </message>
    <message>
      <source>Campo do oeste</source>
      <translation>Western field</translation>
    </message>
    <message>
      <source>Campo do sul</source>
      <translation>Southern field</translation>
    </message>
    <message>
      <source>Cancelar</source>
      <translation>Cancel</translation>
    </message>
    <message>
      <source>Cancelar ferramenta</source>
      <translation>Cancel tool</translation>
    </message>
    <message>
      <source>Cancelar ferramenta · Esc</source>
      <translation>Cancel tool · Esc</translation>
    </message>
    <message>
      <source>Cancelar sai</source>
      <translation>Cancel exits</translation>
    </message>
    <message>
      <source>Canteiro de flores</source>
      <translation>Flower bed</translation>
    </message>
    <message>
      <source>Canteiros inválidos.</source>
      <translation>Invalid beds.</translation>
    </message>
    <message>
      <source>Canteiros sem ligação com a fazenda.</source>
      <translation>Beds not connected to the farm.</translation>
    </message>
    <message>
      <source>Capacidade de processamento inválida.</source>
      <translation>Invalid processing capacity.</translation>
    </message>
    <message>
      <source>Carregar descarta mudanças posteriores ao último salvamento. Continuar?</source>
      <translation>Loading discards any changes since the last save. Continue?</translation>
    </message>
    <message>
      <source>Carregar salvamento</source>
      <translation>Load save</translation>
    </message>
    <message>
      <source>Carregar salvamento…</source>
      <translation>Load save…</translation>
    </message>
    <message>
      <source>Catálogo de construções inválido.</source>
      <translation>Invalid building catalogue.</translation>
    </message>
    <message>
      <source>Catálogo de conteúdo ausente.</source>
      <translation>Content catalogue missing.</translation>
    </message>
    <message>
      <source>Celeiro</source>
      <translation>Barn</translation>
    </message>
    <message>
      <source>Celeiro cheio</source>
      <translation>Barn full</translation>
    </message>
    <message>
      <source>Celeiro da fazenda</source>
      <translation>Farm barn</translation>
    </message>
    <message>
      <source>Celeiro inválido.</source>
      <translation>Invalid barn.</translation>
    </message>
    <message>
      <source>Celeiro sem espaço. A produção aguarda coleta.</source>
      <translation>No room in the barn. Production is waiting to be collected.</translation>
    </message>
    <message>
      <source>Celeiro → balcão: vender · balcão → celeiro: devolver</source>
      <translation>Barn → counter: sell · counter → barn: return</translation>
    </message>
    <message>
      <source>Cenoura</source>
      <translation>Carrot</translation>
    </message>
    <message>
      <source>Cenouras</source>
      <translation>Carrots</translation>
    </message>
    <message>
      <source>Centralizar</source>
      <translation>Centre</translation>
    </message>
    <message>
      <source>Centralizar · R</source>
      <translation>Centre · R</translation>
    </message>
    <message>
      <source>Cerca</source>
      <translation>Fence</translation>
    </message>
    <message>
      <source>Cerca quebrada</source>
      <translation>Broken fence</translation>
    </message>
    <message>
      <source>Cesta</source>
      <translation>Basket</translation>
    </message>
    <message>
      <source>Chafariz</source>
      <translation>Fountain</translation>
    </message>
    <message>
      <source>Ciclo</source>
      <translation>Cycle</translation>
    </message>
    <message>
      <source>Ciclo: %s</source>
      <translation>Cycle: %s</translation>
    </message>
    <message>
      <source>Ciclos do animal inválidos.</source>
      <translation>Invalid animal cycles.</translation>
    </message>
    <message>
      <source>Clique e arraste para cultivar.
Passe o mouse para inspecionar.
Celeiro: consultar estoque.
Barraca: vender a colheita.</source>
      <translation>Click and drag to farm.
Hover to inspect.
Barn: check stock.
Stall: sell the harvest.</translation>
    </message>
    <message>
      <source>Clique em um canteiro dentro da fazenda.</source>
      <translation>Click a bed inside the farm.</translation>
    </message>
    <message>
      <source>Clique em uma planta dentro da fazenda.</source>
      <translation>Click a crop inside the farm.</translation>
    </message>
    <message>
      <source>Clique num produto para expor</source>
      <translation>Click a product to display it</translation>
    </message>
    <message>
      <source>Clique para abrir o celeiro.</source>
      <translation>Click to open the barn.</translation>
    </message>
    <message>
      <source>Clique para colocar outro · Esc ou Cancelar sai</source>
      <translation>Click to place another · Esc or Cancel exits</translation>
    </message>
    <message>
      <source>Clique para devolver 1. Mantenha pressionado para repetir. Shift + clique devolve a pilha.</source>
      <translation>Click to return 1. Hold to repeat. Shift + click returns the stack.</translation>
    </message>
    <message>
      <source>Clique para vender a colheita.</source>
      <translation>Click to sell the harvest.</translation>
    </message>
    <message>
      <source>Clique para ver os pedidos.</source>
      <translation>Click to see the orders.</translation>
    </message>
    <message>
      <source>Clique: 1</source>
      <translation>Click: 1</translation>
    </message>
    <message>
      <source>Clique: quantidade</source>
      <translation>Click: quantity</translation>
    </message>
    <message>
      <source>Cofre cheio</source>
      <translation>Coffers full</translation>
    </message>
    <message>
      <source>Coletar</source>
      <translation>Collect</translation>
    </message>
    <message>
      <source>Colete 50 leites.</source>
      <translation>Collect 50 milk.</translation>
    </message>
    <message>
      <source>Colha 100 plantas.</source>
      <translation>Harvest 100 crops.</translation>
    </message>
    <message>
      <source>Colha 1000 plantas.</source>
      <translation>Harvest 1000 crops.</translation>
    </message>
    <message>
      <source>Colha 3 cenouras com a cesta.</source>
      <translation>Harvest 3 carrots with the basket.</translation>
    </message>
    <message>
      <source>Colha 4 trigos com a foice.</source>
      <translation>Harvest 4 wheat with the sickle.</translation>
    </message>
    <message>
      <source>Colha sua primeira planta.</source>
      <translation>Harvest your first crop.</translation>
    </message>
    <message>
      <source>Colha uma cultura gigante.</source>
      <translation>Harvest a giant crop.</translation>
    </message>
    <message>
      <source>Colha uma planta de qualidade ouro ou diamante.</source>
      <translation>Harvest a crop of gold or diamond quality.</translation>
    </message>
    <message>
      <source>Colheita em %s</source>
      <translation>Harvest in %s</translation>
    </message>
    <message>
      <source>Colheita gigante</source>
      <translation>Giant harvest</translation>
    </message>
    <message>
      <source>Colheita gigante · 3×3 canteiros</source>
      <translation>Giant harvest · 3×3 beds</translation>
    </message>
    <message>
      <source>Colheita ouro!</source>
      <translation>Gold harvest!</translation>
    </message>
    <message>
      <source>Colheita prata!</source>
      <translation>Silver harvest!</translation>
    </message>
    <message>
      <source>Colheita única</source>
      <translation>Single harvest</translation>
    </message>
    <message>
      <source>Colmeia</source>
      <translation>Beehive</translation>
    </message>
    <message>
      <source>Colocar</source>
      <translation>Place</translation>
    </message>
    <message>
      <source>Com mais reputação os novos pedidos pagam mais. %s: a partir de %d entregas, pedidos comuns pagam %s×.</source>
      <translation>With more reputation, new orders pay more. %s: from %d deliveries on, regular orders pay %s×.</translation>
    </message>
    <message>
      <source>Com o jogo fechado, ela continua por até 4 h.</source>
      <translation>While the game is closed, it keeps growing for up to 4 h.</translation>
    </message>
    <message>
      <source>Comedouro</source>
      <translation>Feeder</translation>
    </message>
    <message>
      <source>Comedouro inválido.</source>
      <translation>Invalid feeder.</translation>
    </message>
    <message>
      <source>Começar</source>
      <translation>Start</translation>
    </message>
    <message>
      <source>Composteira</source>
      <translation>Composter</translation>
    </message>
    <message>
      <source>Compra: %s × %d · %d moedas</source>
      <translation>Bought: %s × %d · %d coins</translation>
    </message>
    <message>
      <source>Comprar</source>
      <translation>Buy</translation>
    </message>
    <message>
      <source>Comprar %d · %d moedas</source>
      <translation>Buy %d · %d coins</translation>
    </message>
    <message>
      <source>Comprar %s · %d</source>
      <translation>Buy %s · %d</translation>
    </message>
    <message>
      <source>Comprar o que falta (%d)</source>
      <translation>Buy what's missing (%d)</translation>
    </message>
    <message>
      <source>Compre %s na loja de ferramentas.</source>
      <translation>Buy %s in the tool shop.</translation>
    </message>
    <message>
      <source>Compre 2 sementes de trigo.</source>
      <translation>Buy 2 wheat seeds.</translation>
    </message>
    <message>
      <source>Compre 3 sementes de cenoura na loja.</source>
      <translation>Buy 3 carrot seeds at the shop.</translation>
    </message>
    <message>
      <source>Compre 5 galinhas.</source>
      <translation>Buy 5 chickens.</translation>
    </message>
    <message>
      <source>Compre todos os lotes da ilha.</source>
      <translation>Buy every lot on the island.</translation>
    </message>
    <message>
      <source>Compre um novo lote de terra.</source>
      <translation>Buy a new lot of land.</translation>
    </message>
    <message>
      <source>Concluindo compra.</source>
      <translation>Finishing the purchase.</translation>
    </message>
    <message>
      <source>Concluindo melhoria.</source>
      <translation>Finishing upgrade.</translation>
    </message>
    <message>
      <source>Concluindo transação.</source>
      <translation>Completing the purchase.</translation>
    </message>
    <message>
      <source>Configurações</source>
      <translation>Settings</translation>
    </message>
    <message>
      <source>Conquista de nível incompatível com a progressão.</source>
      <translation>Level achievement does not match the progression.</translation>
    </message>
    <message>
      <source>Conquista desbloqueada!</source>
      <translation>Achievement unlocked!</translation>
    </message>
    <message>
      <source>Conquista repetida ou inválida.</source>
      <translation>Repeated or invalid achievement.</translation>
    </message>
    <message>
      <source>Conquista sem condição cumprida.</source>
      <translation>Achievement without its condition met.</translation>
    </message>
    <message>
      <source>Conquistas</source>
      <translation>Achievements</translation>
    </message>
    <message>
      <source>Conquistas salvas inválidas.</source>
      <translation>Invalid saved achievements.</translation>
    </message>
    <message>
      <source>Construa 25 objetos.</source>
      <translation>Build 25 objects.</translation>
    </message>
    <message>
      <source>Construa seu primeiro objeto.</source>
      <translation>Build your first object.</translation>
    </message>
    <message>
      <source>Construa um canteiro de flores.</source>
      <translation>Build a flower bed.</translation>
    </message>
    <message>
      <source>Construa um moinho.</source>
      <translation>Build a mill.</translation>
    </message>
    <message>
      <source>Construa uma barraca de feira para vender mais.</source>
      <translation>Build a market stall to sell more.</translation>
    </message>
    <message>
      <source>Construa uma padaria.</source>
      <translation>Build a bakery.</translation>
    </message>
    <message>
      <source>Construir</source>
      <translation>Build</translation>
    </message>
    <message>
      <source>Construir · C</source>
      <translation>Build · C</translation>
    </message>
    <message>
      <source>Construtor</source>
      <translation>Builder</translation>
    </message>
    <message>
      <source>Construção fora da ilha ou sobre espaço ocupado.</source>
      <translation>Building off the island or on occupied ground.</translation>
    </message>
    <message>
      <source>Construção indisponível</source>
      <translation>Building unavailable</translation>
    </message>
    <message>
      <source>Construção sem processador.</source>
      <translation>Building without a processor.</translation>
    </message>
    <message>
      <source>Construção única repetida.</source>
      <translation>Unique building repeated.</translation>
    </message>
    <message>
      <source>Continuar</source>
      <translation>Continue</translation>
    </message>
    <message>
      <source>Continuar com som</source>
      <translation>Keep playing with sound</translation>
    </message>
    <message>
      <source>Continuar sem som</source>
      <translation>Keep playing muted</translation>
    </message>
    <message>
      <source>Continue cultivando!</source>
      <translation>Keep on farming!</translation>
    </message>
    <message>
      <source>Coordenadas do solo inválidas.</source>
      <translation>Invalid soil coordinates.</translation>
    </message>
    <message>
      <source>Coordenadas inválidas.</source>
      <translation>Invalid coordinates.</translation>
    </message>
    <message>
      <source>Copiar informações</source>
      <translation>Copy information</translation>
    </message>
    <message>
      <source>Copiar medição</source>
      <translation>Copy measurement</translation>
    </message>
    <message>
      <source>Copiar relatório</source>
      <translation>Copy report</translation>
    </message>
    <message>
      <source>Cores para daltonismo</source>
      <translation>Colour-blind palette</translation>
    </message>
    <message>
      <source>Crescendo</source>
      <translation>Growing</translation>
    </message>
    <message>
      <source>Crie 2 galinhas no galinheiro.</source>
      <translation>Raise 2 chickens in the coop.</translation>
    </message>
    <message>
      <source>Créditos</source>
      <translation>Credits</translation>
    </message>
    <message>
      <source>Créditos de áudio</source>
      <translation>Audio credits</translation>
    </message>
    <message>
      <source>Cultivo duplicado ou em área bloqueada.</source>
      <translation>Crop repeated or on blocked ground.</translation>
    </message>
    <message>
      <source>Cultivo em solo não arado.</source>
      <translation>Crop on untilled soil.</translation>
    </message>
    <message>
      <source>Cultivo inválido.</source>
      <translation>Invalid crop.</translation>
    </message>
    <message>
      <source>Cultivos inválidos.</source>
      <translation>Invalid crops.</translation>
    </message>
    <message>
      <source>Cultura exige compra da semente e venda da colheita: %s.</source>
      <translation>Crop needs its seed on sale and its harvest sellable: %s.</translation>
    </message>
    <message>
      <source>Cultura inválida no catálogo.</source>
      <translation>Invalid crop in the catalogue.</translation>
    </message>
    <message>
      <source>Cultura referencia item ausente ou divergente: %s.</source>
      <translation>Crop refers to a missing or mismatched item: %s.</translation>
    </message>
    <message>
      <source>Culturas plantadas inválidas.</source>
      <translation>Invalid planted crops.</translation>
    </message>
    <message>
      <source>Custo</source>
      <translation>Cost</translation>
    </message>
    <message>
      <source>Cópia de segurança carregada. O arquivo original foi preservado.</source>
      <translation>Backup copy loaded. The original file was kept.</translation>
    </message>
    <message>
      <source>Cópia válida encontrada, mas não foi possível recuperar o arquivo principal.</source>
      <translation>A valid copy was found, but the main file could not be recovered.</translation>
    </message>
    <message>
      <source>Data de salvamento inválida.</source>
      <translation>Invalid save date.</translation>
    </message>
    <message>
      <source>Decoração</source>
      <translation>Decoration</translation>
    </message>
    <message>
      <source>Decoração da fazenda</source>
      <translation>Farm decoration</translation>
    </message>
    <message>
      <source>Definição histórica incompatível.</source>
      <translation>Incompatible historical definition.</translation>
    </message>
    <message>
      <source>Deixe %d moedas para comprar outra semente.</source>
      <translation>Keep %d coins to buy another seed.</translation>
    </message>
    <message>
      <source>Depósito</source>
      <translation>Storage</translation>
    </message>
    <message>
      <source>Desbloqueada</source>
      <translation>Unlocked</translation>
    </message>
    <message>
      <source>Desbloqueado: %s</source>
      <translation>Unlocked: %s</translation>
    </message>
    <message>
      <source>Desbravador</source>
      <translation>Pathfinder</translation>
    </message>
    <message>
      <source>Descoberta inválida.</source>
      <translation>Invalid discovery.</translation>
    </message>
    <message>
      <source>Descobertas inválidas.</source>
      <translation>Invalid discoveries.</translation>
    </message>
    <message>
      <source>Desfazer</source>
      <translation>Undo</translation>
    </message>
    <message>
      <source>Desligada</source>
      <translation>Off</translation>
    </message>
    <message>
      <source>Desligado</source>
      <translation>Off</translation>
    </message>
    <message>
      <source>Destacar no mapa</source>
      <translation>Highlight on map</translation>
    </message>
    <message>
      <source>Diamante</source>
      <translation>Diamond</translation>
    </message>
    <message>
      <source>Dicas de primeira vez inválidas.</source>
      <translation>Invalid first-time tips.</translation>
    </message>
    <message>
      <source>Discord</source>
      <translation>Discord</translation>
    </message>
    <message>
      <source>Disponível no nível %d.</source>
      <translation>Available at level %d.</translation>
    </message>
    <message>
      <source>Dois dedos: mover · Pinça: zoom · Torcer: girar
↻: girar · ⌖: recentralizar · Setas: trocar semente
Cancelar ferramenta: voltar a inspecionar</source>
      <translation>Two fingers: move · Pinch: zoom · Twist: rotate
↻: rotate · ⌖: recentre · Arrows: change seed
Cancel tool: back to inspecting</translation>
    </message>
    <message>
      <source>Dois dedos: mover · Pinça: zoom · Torcer: girar · Toque em Tirar foto</source>
      <translation>Two fingers: move · Pinch: zoom · Twist: rotate · Tap Take photo</translation>
    </message>
    <message>
      <source>Dono da ilha</source>
      <translation>Island owner</translation>
    </message>
    <message>
      <source>Dunas do sul</source>
      <translation>Southern dunes</translation>
    </message>
    <message>
      <source>Dá para ouvir água por perto.</source>
      <translation>You can hear water nearby.</translation>
    </message>
    <message>
      <source>Dá para ver copas de árvores.</source>
      <translation>You can see treetops.</translation>
    </message>
    <message>
      <source>E mais: %s</source>
      <translation>And also: %s</translation>
    </message>
    <message>
      <source>Economia de bateria</source>
      <translation>Battery saver</translation>
    </message>
    <message>
      <source>Efeitos sonoros</source>
      <translation>Sound effects</translation>
    </message>
    <message>
      <source>Enfileirar</source>
      <translation>Queue</translation>
    </message>
    <message>
      <source>English</source>
      <translation>English</translation>
    </message>
    <message>
      <source>Enseada do noroeste</source>
      <translation>Northwestern cove</translation>
    </message>
    <message>
      <source>Enseada do sudeste</source>
      <translation>Southeastern cove</translation>
    </message>
    <message>
      <source>Entendi</source>
      <translation>Got it</translation>
    </message>
    <message>
      <source>Entregar</source>
      <translation>Deliver</translation>
    </message>
    <message>
      <source>Entregar usa primeiro a qualidade mais baixa que serve. O pagamento é o do pedido.</source>
      <translation>Delivering uses the lowest quality that qualifies first. You get the order's payment.</translation>
    </message>
    <message>
      <source>Entregue 3 pedidos no quadro de pedidos.</source>
      <translation>Deliver 3 orders at the order board.</translation>
    </message>
    <message>
      <source>Entregue 50 pedidos.</source>
      <translation>Deliver 50 orders.</translation>
    </message>
    <message>
      <source>Entregue seu primeiro pedido.</source>
      <translation>Deliver your first order.</translation>
    </message>
    <message>
      <source>Entregue!</source>
      <translation>Delivered!</translation>
    </message>
    <message>
      <source>Enxada</source>
      <translation>Hoe</translation>
    </message>
    <message>
      <source>Esc ou Cancelar sai</source>
      <translation>Esc or Cancel exits</translation>
    </message>
    <message>
      <source>Escolha sementes ou adubo no celeiro para este espaço</source>
      <translation>Pick seeds or fertiliser in the barn for this slot</translation>
    </message>
    <message>
      <source>Escolha um espaço de grama livre · Cancelar solta o objeto</source>
      <translation>Pick a free patch of grass · Cancel lets go of the object</translation>
    </message>
    <message>
      <source>Escolha um espaço de grama livre · Esc solta o objeto</source>
      <translation>Pick a free patch of grass · Esc lets go of the object</translation>
    </message>
    <message>
      <source>Escolha uma semente na barra para plantar.</source>
      <translation>Pick a seed in the bar to plant.</translation>
    </message>
    <message>
      <source>Espantalho</source>
      <translation>Scarecrow</translation>
    </message>
    <message>
      <source>Espaço %d vazio. Arraste sementes ou adubo do celeiro para cá.</source>
      <translation>Slot %d is empty. Drag seeds or fertiliser here from the barn.</translation>
    </message>
    <message>
      <source>Espaço %d · %s</source>
      <translation>Slot %d · %s</translation>
    </message>
    <message>
      <source>Espera de pedidos inválida.</source>
      <translation>Invalid order wait.</translation>
    </message>
    <message>
      <source>Espera sem pedido anterior.</source>
      <translation>Wait without a previous order.</translation>
    </message>
    <message>
      <source>Esperando pedido</source>
      <translation>Waiting for an order</translation>
    </message>
    <message>
      <source>Espécie ou rega inválidas.</source>
      <translation>Invalid species or watering.</translation>
    </message>
    <message>
      <source>Esse animal não mora aqui.</source>
      <translation>That animal does not live here.</translation>
    </message>
    <message>
      <source>Esta margem já faz parte da ilha.</source>
      <translation>This land is already part of the island.</translation>
    </message>
    <message>
      <source>Estado do solo ausente.</source>
      <translation>Soil state missing.</translation>
    </message>
    <message>
      <source>Estado do solo inválido.</source>
      <translation>Invalid soil state.</translation>
    </message>
    <message>
      <source>Estatística de conquista inválida.</source>
      <translation>Invalid achievement statistic.</translation>
    </message>
    <message>
      <source>Estatísticas de jogo</source>
      <translation>Play statistics</translation>
    </message>
    <message>
      <source>Esterco</source>
      <translation>Manure</translation>
    </message>
    <message>
      <source>Estoque do celeiro</source>
      <translation>Barn stock</translation>
    </message>
    <message>
      <source>Estábulo</source>
      <translation>Stable</translation>
    </message>
    <message>
      <source>Estátua do fundador</source>
      <translation>Founder's statue</translation>
    </message>
    <message>
      <source>Expanda primeiro uma margem vizinha.</source>
      <translation>Expand a neighbouring land first.</translation>
    </message>
    <message>
      <source>Expandir</source>
      <translation>Expand</translation>
    </message>
    <message>
      <source>Expandir · %d moedas</source>
      <translation>Expand · %d coins</translation>
    </message>
    <message>
      <source>Exportar relatório</source>
      <translation>Export report</translation>
    </message>
    <message>
      <source>FPS %.1f · médio %.2f ms · p95 %.2f ms
Draw calls %.0f · vídeo %.1f MiB</source>
      <translation>FPS %.1f · average %.2f ms · p95 %.2f ms
Draw calls %.0f · video %.1f MiB</translation>
    </message>
    <message>
      <source>Falha ao confirmar cópia de segurança.</source>
      <translation>Could not confirm the backup copy.</translation>
    </message>
    <message>
      <source>Falha ao gravar. Salvamento anterior preservado.</source>
      <translation>Could not write. The previous save was kept.</translation>
    </message>
    <message>
      <source>Falha ao ler o salvamento.</source>
      <translation>Could not read the save.</translation>
    </message>
    <message>
      <source>Falha ao preparar cópia de segurança.</source>
      <translation>Could not prepare the backup copy.</translation>
    </message>
    <message>
      <source>Falha ao substituir o salvamento. Cópia anterior preservada.</source>
      <translation>Could not replace the save. The previous copy was kept.</translation>
    </message>
    <message>
      <source>Falha na verificação do arquivo temporário.</source>
      <translation>The temporary file failed its check.</translation>
    </message>
    <message>
      <source>Falta %d %s</source>
      <translation>%d %s short</translation>
    </message>
    <message>
      <source>Falta %d moeda</source>
      <translation>%d coin short</translation>
    </message>
    <message>
      <source>Falta: %s</source>
      <translation>Missing: %s</translation>
    </message>
    <message>
      <source>Faltam %d %s</source>
      <translation>%d %s short</translation>
    </message>
    <message>
      <source>Faltam %d moedas</source>
      <translation>%d coins short</translation>
    </message>
    <message>
      <source>Faltam %d moedas.</source>
      <translation>%d coins short.</translation>
    </message>
    <message>
      <source>Farinha</source>
      <translation>Flour</translation>
    </message>
    <message>
      <source>Farinha de trigo</source>
      <translation>Wheat flour</translation>
    </message>
    <message>
      <source>Fazenda carregada. As plantas ficaram como você deixou.</source>
      <translation>Farm loaded. The crops are as you left them.</translation>
    </message>
    <message>
      <source>Fazenda salva.</source>
      <translation>Farm saved.</translation>
    </message>
    <message>
      <source>Faça adubo 20 vezes na composteira.</source>
      <translation>Make fertiliser 20 times in the composter.</translation>
    </message>
    <message>
      <source>Fechar</source>
      <translation>Close</translation>
    </message>
    <message>
      <source>Fechar · Esc</source>
      <translation>Close · Esc</translation>
    </message>
    <message>
      <source>Feijão</source>
      <translation>Bean</translation>
    </message>
    <message>
      <source>Feijões</source>
      <translation>Beans</translation>
    </message>
    <message>
      <source>Feirante</source>
      <translation>Stallholder</translation>
    </message>
    <message>
      <source>Feito com Qt 6, OpenGL e OpenAL Soft</source>
      <translation>Made with Qt 6, OpenGL and OpenAL Soft</translation>
    </message>
    <message>
      <source>Ferramenta inválida ou repetida.</source>
      <translation>Invalid or repeated tool.</translation>
    </message>
    <message>
      <source>Ferramentas</source>
      <translation>Tools</translation>
    </message>
    <message>
      <source>Fila cheia</source>
      <translation>Queue full</translation>
    </message>
    <message>
      <source>Fila de produção</source>
      <translation>Production queue</translation>
    </message>
    <message>
      <source>Fila de vendas inválida.</source>
      <translation>Invalid sales queue.</translation>
    </message>
    <message>
      <source>Fila serial fora de ordem.</source>
      <translation>Serial queue out of order.</translation>
    </message>
    <message>
      <source>Filas de processamento inválidas.</source>
      <translation>Invalid processing queues.</translation>
    </message>
    <message>
      <source>Florindo</source>
      <translation>Flowering</translation>
    </message>
    <message>
      <source>Foice</source>
      <translation>Sickle</translation>
    </message>
    <message>
      <source>Folha-do-vento</source>
      <translation>Windleaf</translation>
    </message>
    <message>
      <source>Folhas-do-vento</source>
      <translation>Windleaves</translation>
    </message>
    <message>
      <source>Fora da ilha</source>
      <translation>Off the island</translation>
    </message>
    <message>
      <source>Formato de salvamento inválido.</source>
      <translation>Invalid save format.</translation>
    </message>
    <message>
      <source>Fornecedor da vila</source>
      <translation>Village supplier</translation>
    </message>
    <message>
      <source>Foto salva: %s</source>
      <translation>Photo saved: %s</translation>
    </message>
    <message>
      <source>Fundos da fazenda</source>
      <translation>Back of the farm</translation>
    </message>
    <message>
      <source>Galinha</source>
      <translation>Chicken</translation>
    </message>
    <message>
      <source>Galinheiro</source>
      <translation>Chicken coop</translation>
    </message>
    <message>
      <source>Galinheiro animado</source>
      <translation>Lively coop</translation>
    </message>
    <message>
      <source>Ganhe 10000 moedas.</source>
      <translation>Earn 10000 coins.</translation>
    </message>
    <message>
      <source>Gerador automático ambíguo.</source>
      <translation>Ambiguous automatic generator.</translation>
    </message>
    <message>
      <source>Gerador automático repetido.</source>
      <translation>Repeated automatic generator.</translation>
    </message>
    <message>
      <source>Gigante com cultivo que não pode crescer junto.</source>
      <translation>Giant with a crop that cannot grow with it.</translation>
    </message>
    <message>
      <source>Gigante incompleto ou sobreposto.</source>
      <translation>Giant incomplete or overlapping.</translation>
    </message>
    <message>
      <source>Gigante inválido.</source>
      <translation>Invalid giant.</translation>
    </message>
    <message>
      <source>Gigante sem cultivo.</source>
      <translation>Giant without crops.</translation>
    </message>
    <message>
      <source>Gigante!</source>
      <translation>Giant!</translation>
    </message>
    <message>
      <source>Gigantes inválidos.</source>
      <translation>Invalid giants.</translation>
    </message>
    <message>
      <source>Girar</source>
      <translation>Rotate</translation>
    </message>
    <message>
      <source>Girar · R</source>
      <translation>Rotate · R</translation>
    </message>
    <message>
      <source>Girassol</source>
      <translation>Sunflower</translation>
    </message>
    <message>
      <source>Girassóis</source>
      <translation>Sunflowers</translation>
    </message>
    <message>
      <source>Giro</source>
      <translation>Turn</translation>
    </message>
    <message>
      <source>Grama</source>
      <translation>Grass</translation>
    </message>
    <message>
      <source>Grama restaurada</source>
      <translation>Grass restored</translation>
    </message>
    <message>
      <source>Grátis</source>
      <translation>Free</translation>
    </message>
    <message>
      <source>Guardar</source>
      <translation>Store</translation>
    </message>
    <message>
      <source>Guardar não reembolsa moedas ou materiais.</source>
      <translation>Storing does not refund coins or materials.</translation>
    </message>
    <message>
      <source>Guardar · sem reembolso</source>
      <translation>Store · no refund</translation>
    </message>
    <message>
      <source>Guia da fazenda</source>
      <translation>Farm guide</translation>
    </message>
    <message>
      <source>Histórico de culturas inválido.</source>
      <translation>Invalid crop history.</translation>
    </message>
    <message>
      <source>Histórico de recompensas inválido.</source>
      <translation>Invalid reward history.</translation>
    </message>
    <message>
      <source>Horta variada</source>
      <translation>Varied garden</translation>
    </message>
    <message>
      <source>ID de canteiro inválido ou repetido.</source>
      <translation>Invalid or repeated bed ID.</translation>
    </message>
    <message>
      <source>ID de construção conflita com outro conteúdo: %s.</source>
      <translation>Building ID clashes with other content: %s.</translation>
    </message>
    <message>
      <source>ID de construção inválido ou repetido.</source>
      <translation>Invalid or repeated building ID.</translation>
    </message>
    <message>
      <source>ID de cultura duplicado: %s.</source>
      <translation>Duplicate crop ID: %s.</translation>
    </message>
    <message>
      <source>ID de item duplicado: %s.</source>
      <translation>Duplicate item ID: %s.</translation>
    </message>
    <message>
      <source>ID de oferta duplicado: %s.</source>
      <translation>Duplicate offer ID: %s.</translation>
    </message>
    <message>
      <source>ID de pedido inválido ou repetido.</source>
      <translation>Invalid or repeated order ID.</translation>
    </message>
    <message>
      <source>ID de receita conflita com outro conteúdo.</source>
      <translation>Recipe ID clashes with other content.</translation>
    </message>
    <message>
      <source>Idade do cultivo inválida.</source>
      <translation>Invalid crop age.</translation>
    </message>
    <message>
      <source>Idioma</source>
      <translation>Language</translation>
    </message>
    <message>
      <source>Idioma: %s</source>
      <translation>Language: %s</translation>
    </message>
    <message>
      <source>Ilha ampliada! +%d canteiros.</source>
      <translation>Island expanded! +%d beds.</translation>
    </message>
    <message>
      <source>Inclinação</source>
      <translation>Tilt</translation>
    </message>
    <message>
      <source>Informações copiadas.</source>
      <translation>Information copied.</translation>
    </message>
    <message>
      <source>Instância de construção inválida.</source>
      <translation>Invalid building instance.</translation>
    </message>
    <message>
      <source>Insumos insuficientes</source>
      <translation>Not enough ingredients</translation>
    </message>
    <message>
      <source>Ir até o objetivo: %s</source>
      <translation>Go to objective: %s</translation>
    </message>
    <message>
      <source>Item de cultura sem oferta: %s.</source>
      <translation>Crop item without an offer: %s.</translation>
    </message>
    <message>
      <source>Item de receita ausente.</source>
      <translation>Recipe item missing.</translation>
    </message>
    <message>
      <source>Item inválido no catálogo.</source>
      <translation>Invalid item in the catalogue.</translation>
    </message>
    <message>
      <source>Item não disponível para esta operação.</source>
      <translation>Item not available for this action.</translation>
    </message>
    <message>
      <source>Item ou quantidade de pedido inválidos.</source>
      <translation>Invalid order item or quantity.</translation>
    </message>
    <message>
      <source>Item ou quantidade de recompensa inválidos.</source>
      <translation>Invalid reward item or quantity.</translation>
    </message>
    <message>
      <source>Item ou quantidade inválidos.</source>
      <translation>Invalid item or quantity.</translation>
    </message>
    <message>
      <source>Itens de pedido inválidos.</source>
      <translation>Invalid order items.</translation>
    </message>
    <message>
      <source>Itens de recompensa inválidos.</source>
      <translation>Invalid reward items.</translation>
    </message>
    <message>
      <source>JSON inválido.</source>
      <translation>Invalid JSON.</translation>
    </message>
    <message>
      <source>Jogo pausado</source>
      <translation>Game paused</translation>
    </message>
    <message>
      <source>Jogo pausado enquanto o menu está aberto.</source>
      <translation>Game paused while the menu is open.</translation>
    </message>
    <message>
      <source>Jogo pausado.</source>
      <translation>Game paused.</translation>
    </message>
    <message>
      <source>Jogo pausado. Clique em ▶ para arar.</source>
      <translation>Game paused. Click ▶ to till.</translation>
    </message>
    <message>
      <source>Jogo pausado. Clique em ▶ para colher.</source>
      <translation>Game paused. Click ▶ to harvest.</translation>
    </message>
    <message>
      <source>Jogo pausado. Clique em ▶ para comprar.</source>
      <translation>Game paused. Click ▶ to buy.</translation>
    </message>
    <message>
      <source>Jogo pausado. Clique em ▶ para continuar.</source>
      <translation>Game paused. Click ▶ to continue.</translation>
    </message>
    <message>
      <source>Jogo pausado. Clique em ▶ para plantar.</source>
      <translation>Game paused. Click ▶ to plant.</translation>
    </message>
    <message>
      <source>Jogo pausado. Clique em ▶ para regar.</source>
      <translation>Game paused. Click ▶ to water.</translation>
    </message>
    <message>
      <source>Jogo pausado. Toque em ▶ para arar.</source>
      <translation>Game paused. Tap ▶ to till.</translation>
    </message>
    <message>
      <source>Jogo pausado. Toque em ▶ para colher.</source>
      <translation>Game paused. Tap ▶ to harvest.</translation>
    </message>
    <message>
      <source>Jogo pausado. Toque em ▶ para comprar.</source>
      <translation>Game paused. Tap ▶ to buy.</translation>
    </message>
    <message>
      <source>Jogo pausado. Toque em ▶ para continuar.</source>
      <translation>Game paused. Tap ▶ to continue.</translation>
    </message>
    <message>
      <source>Jogo pausado. Toque em ▶ para plantar.</source>
      <translation>Game paused. Tap ▶ to plant.</translation>
    </message>
    <message>
      <source>Jogo pausado. Toque em ▶ para regar.</source>
      <translation>Game paused. Tap ▶ to water.</translation>
    </message>
    <message>
      <source>Jogue uma hora na velocidade máxima.</source>
      <translation>Play for an hour at top speed.</translation>
    </message>
    <message>
      <source>Lagoa do sudeste</source>
      <translation>Southeastern pond</translation>
    </message>
    <message>
      <source>Lampião</source>
      <translation>Lantern</translation>
    </message>
    <message>
      <source>Layout da fazenda incompatível.</source>
      <translation>Incompatible farm layout.</translation>
    </message>
    <message>
      <source>Leite</source>
      <translation>Milk</translation>
    </message>
    <message>
      <source>Leiteiro</source>
      <translation>Dairy farmer</translation>
    </message>
    <message>
      <source>Lenda da ilha</source>
      <translation>Island legend</translation>
    </message>
    <message>
      <source>Leve a colheita à barraca para vender.</source>
      <translation>Take the harvest to the stall to sell it.</translation>
    </message>
    <message>
      <source>Ligada</source>
      <translation>On</translation>
    </message>
    <message>
      <source>Limite de FPS</source>
      <translation>FPS limit</translation>
    </message>
    <message>
      <source>Limite de objetos atingido</source>
      <translation>Object limit reached</translation>
    </message>
    <message>
      <source>Lista de construções inválida.</source>
      <translation>Invalid building list.</translation>
    </message>
    <message>
      <source>Lista de objetos inválida.</source>
      <translation>Invalid object list.</translation>
    </message>
    <message>
      <source>Livre</source>
      <translation>Free</translation>
    </message>
    <message>
      <source>Loja</source>
      <translation>Shop</translation>
    </message>
    <message>
      <source>Loja · L</source>
      <translation>Shop · L</translation>
    </message>
    <message>
      <source>Lote comum</source>
      <translation>Common lot</translation>
    </message>
    <message>
      <source>Lote da barraca inválido.</source>
      <translation>Invalid stall lot.</translation>
    </message>
    <message>
      <source>Lote de processamento inválido.</source>
      <translation>Invalid processing batch.</translation>
    </message>
    <message>
      <source>Lote inicial ausente.</source>
      <translation>Starting lot missing.</translation>
    </message>
    <message>
      <source>Lote pedregoso</source>
      <translation>Rocky lot</translation>
    </message>
    <message>
      <source>Machado</source>
      <translation>Axe</translation>
    </message>
    <message>
      <source>Madeira</source>
      <translation>Wood</translation>
    </message>
    <message>
      <source>Madura</source>
      <translation>Ripe</translation>
    </message>
    <message>
      <source>Mais %d golpe.</source>
      <translation>%d more hit.</translation>
    </message>
    <message>
      <source>Mais %d golpes.</source>
      <translation>%d more hits.</translation>
    </message>
    <message>
      <source>Mantenha pressionado: repete</source>
      <translation>Hold: repeats</translation>
    </message>
    <message>
      <source>Marcos</source>
      <translation>Landmarks</translation>
    </message>
    <message>
      <source>Margem do leste</source>
      <translation>Eastern bank</translation>
    </message>
    <message>
      <source>Margem indisponível.</source>
      <translation>Land unavailable.</translation>
    </message>
    <message>
      <source>Mata do norte</source>
      <translation>Northern forest</translation>
    </message>
    <message>
      <source>Materiais</source>
      <translation>Materials</translation>
    </message>
    <message>
      <source>Materiais insuficientes.</source>
      <translation>Not enough materials.</translation>
    </message>
    <message>
      <source>Material de ferramenta ausente.</source>
      <translation>Tool material missing.</translation>
    </message>
    <message>
      <source>Mato</source>
      <translation>Weeds</translation>
    </message>
    <message>
      <source>Medição copiada.</source>
      <translation>Measurement copied.</translation>
    </message>
    <message>
      <source>Medição de desempenho</source>
      <translation>Performance measurement</translation>
    </message>
    <message>
      <source>Medição de desempenho desligada</source>
      <translation>Performance measurement off</translation>
    </message>
    <message>
      <source>Medição de desempenho ligada</source>
      <translation>Performance measurement on</translation>
    </message>
    <message>
      <source>Mel</source>
      <translation>Honey</translation>
    </message>
    <message>
      <source>Mel das flores</source>
      <translation>Wildflower honey</translation>
    </message>
    <message>
      <source>Melancia</source>
      <translation>Watermelon</translation>
    </message>
    <message>
      <source>Melancias</source>
      <translation>Watermelons</translation>
    </message>
    <message>
      <source>Melhorar</source>
      <translation>Upgrade</translation>
    </message>
    <message>
      <source>Menu da fazenda</source>
      <translation>Farm menu</translation>
    </message>
    <message>
      <source>Menu da fazenda · Esc</source>
      <translation>Farm menu · Esc</translation>
    </message>
    <message>
      <source>Menu inicial</source>
      <translation>Main menu</translation>
    </message>
    <message>
      <source>Mestre da horta</source>
      <translation>Garden master</translation>
    </message>
    <message>
      <source>Metadados de layout inválidos.</source>
      <translation>Invalid layout metadata.</translation>
    </message>
    <message>
      <source>Metadados de versão inválidos.</source>
      <translation>Invalid version metadata.</translation>
    </message>
    <message>
      <source>Meus objetos</source>
      <translation>My objects</translation>
    </message>
    <message>
      <source>Milho</source>
      <translation>Corn</translation>
    </message>
    <message>
      <source>Milhos</source>
      <translation>Corn</translation>
    </message>
    <message>
      <source>Modelo de pedido ausente.</source>
      <translation>Order template missing.</translation>
    </message>
    <message>
      <source>Modelo de pedido inválido ou repetido.</source>
      <translation>Invalid or repeated order template.</translation>
    </message>
    <message>
      <source>Modelo ou nível de pedido inválido.</source>
      <translation>Invalid order template or level.</translation>
    </message>
    <message>
      <source>Modo foto</source>
      <translation>Photo mode</translation>
    </message>
    <message>
      <source>Modo foto · P</source>
      <translation>Photo mode · P</translation>
    </message>
    <message>
      <source>Moedas</source>
      <translation>Coins</translation>
    </message>
    <message>
      <source>Moedas insuficientes.</source>
      <translation>Not enough coins.</translation>
    </message>
    <message>
      <source>Moedas insuficientes. Venda sua colheita.</source>
      <translation>Not enough coins. Sell your harvest.</translation>
    </message>
    <message>
      <source>Moinho</source>
      <translation>Mill</translation>
    </message>
    <message>
      <source>Moleiro</source>
      <translation>Miller</translation>
    </message>
    <message>
      <source>Morango</source>
      <translation>Strawberry</translation>
    </message>
    <message>
      <source>Morangos</source>
      <translation>Strawberries</translation>
    </message>
    <message>
      <source>Mostrar objetivos</source>
      <translation>Show objectives</translation>
    </message>
    <message>
      <source>Mover</source>
      <translation>Move</translation>
    </message>
    <message>
      <source>Mãos na terra</source>
      <translation>Hands in the soil</translation>
    </message>
    <message>
      <source>Mãos à obra</source>
      <translation>Get to work</translation>
    </message>
    <message>
      <source>Média</source>
      <translation>Medium</translation>
    </message>
    <message>
      <source>Música</source>
      <translation>Music</translation>
    </message>
    <message>
      <source>Música: as três faixas (calmas, em escala pentatônica, com piano elétrico sobre pads lentos) foram compostas e sintetizadas pela equipe da Brotelia, com acabamento no sox: filtros, um pouco de reverberação, nível e codificação Ogg Vorbis. Cada faixa termina onde começa, sem emenda audível.

Efeitos sonoros: arar, plantar, regar, colher, comprar, recusar, expandir e o brilho da colheita madura também foram sintetizados pela equipe, a partir de ruído e notas dedilhadas. Todo o áudio é gerado pelas ferramentas do próprio jogo e distribuído com ele.</source>
      <translation>Music: the three tracks (calm, in a pentatonic scale, with electric piano over slow pads) were composed and synthesised by the Brotelia team, finished in sox: filters, a touch of reverb, levels and Ogg Vorbis encoding. Each track ends where it begins, with no audible seam.

Sound effects: tilling, planting, watering, harvesting, buying, declining, expanding and the sparkle of a ripe crop were also synthesised by the team, from noise and plucked notes. All the audio is made by the game's own tools and ships with it.</translation>
    </message>
    <message>
      <source>Na ilha</source>
      <translation>On the island</translation>
    </message>
    <message>
      <source>Nada registrado ainda. Ligue a opção acima e jogue um pouco.</source>
      <translation>Nothing recorded yet. Turn on the option above and play for a while.</translation>
    </message>
    <message>
      <source>Nada se perde</source>
      <translation>Nothing goes to waste</translation>
    </message>
    <message>
      <source>Nenhum animal ainda.</source>
      <translation>No animals yet.</translation>
    </message>
    <message>
      <source>Nenhum objeto nesta categoria.</source>
      <translation>No objects in this category.</translation>
    </message>
    <message>
      <source>Nenhum pedido agora. Novos pedidos chegam com o tempo.</source>
      <translation>No orders right now. New orders arrive over time.</translation>
    </message>
    <message>
      <source>Nenhum salvamento encontrado.</source>
      <translation>No save found.</translation>
    </message>
    <message>
      <source>Nenhuma barraca de vendas no terreno. Construa uma para vender.</source>
      <translation>No market stall on the land. Build one to sell.</translation>
    </message>
    <message>
      <source>Nenhuma construção disponível</source>
      <translation>No building available</translation>
    </message>
    <message>
      <source>Nenhuma receita disponível.</source>
      <translation>No recipes available.</translation>
    </message>
    <message>
      <source>No depósito: %s · %d s</source>
      <translation>In storage: %s · %d s</translation>
    </message>
    <message>
      <source>Nome na praça</source>
      <translation>Known in town</translation>
    </message>
    <message>
      <source>Normal</source>
      <translation>Normal</translation>
    </message>
    <message>
      <source>Nova fazenda</source>
      <translation>New farm</translation>
    </message>
    <message>
      <source>Nova fazenda criada e salva. A cópia anterior foi preservada.</source>
      <translation>New farm created and saved. The previous copy was kept.</translation>
    </message>
    <message>
      <source>Nova fazenda. Salvamento após suas ações, no máximo a cada %d s.</source>
      <translation>New farm. Saved after your actions, at most every %d s.</translation>
    </message>
    <message>
      <source>Nova fazenda…</source>
      <translation>New farm…</translation>
    </message>
    <message>
      <source>Novo pedido em %s</source>
      <translation>New order in %s</translation>
    </message>
    <message>
      <source>Não dá para arar nem construir na água.</source>
      <translation>You can't till or build on water.</translation>
    </message>
    <message>
      <source>Não foi possível abrir o arquivo temporário.</source>
      <translation>Could not open the temporary file.</translation>
    </message>
    <message>
      <source>Não foi possível confirmar backup da nova fazenda.</source>
      <translation>Could not confirm the new farm's backup.</translation>
    </message>
    <message>
      <source>Não foi possível criar a pasta de salvamento.</source>
      <translation>Could not create the save folder.</translation>
    </message>
    <message>
      <source>Não foi possível criar uma nova fazenda.</source>
      <translation>Could not create a new farm.</translation>
    </message>
    <message>
      <source>Não foi possível ler o salvamento.</source>
      <translation>Could not open the save.</translation>
    </message>
    <message>
      <source>Não foi possível preparar backup da nova fazenda.</source>
      <translation>Could not prepare the new farm's backup.</translation>
    </message>
    <message>
      <source>Não foi possível preparar recuperação da cópia anterior.</source>
      <translation>Could not prepare recovery of the previous copy.</translation>
    </message>
    <message>
      <source>Não foi possível preservar a fazenda anterior.</source>
      <translation>Could not keep the previous farm.</translation>
    </message>
    <message>
      <source>Não foi possível preservar o arquivo inválido.</source>
      <translation>Could not keep the invalid file.</translation>
    </message>
    <message>
      <source>Não foi possível salvar a foto.</source>
      <translation>Could not save the photo.</translation>
    </message>
    <message>
      <source>Não foi possível salvar o relatório.</source>
      <translation>Could not save the report.</translation>
    </message>
    <message>
      <source>Não, obrigado</source>
      <translation>No, thanks</translation>
    </message>
    <message>
      <source>Níveis de ferramentas inválidos.</source>
      <translation>Invalid tool levels.</translation>
    </message>
    <message>
      <source>Nível %d</source>
      <translation>Level %d</translation>
    </message>
    <message>
      <source>Nível %d · %d moedas</source>
      <translation>Level %d · %d coins</translation>
    </message>
    <message>
      <source>Nível %d · %d/%d XP</source>
      <translation>Level %d · %d/%d XP</translation>
    </message>
    <message>
      <source>Nível %d · MÁX</source>
      <translation>Level %d · MAX</translation>
    </message>
    <message>
      <source>Nível %d!</source>
      <translation>Level %d!</translation>
    </message>
    <message>
      <source>Nível %d: %s</source>
      <translation>Level %d: %s</translation>
    </message>
    <message>
      <source>Nível %s em %s</source>
      <translation>Level %s after %s</translation>
    </message>
    <message>
      <source>Nível ao fim da primeira hora: %d</source>
      <translation>Level at the end of the first hour: %d</translation>
    </message>
    <message>
      <source>Nível de construção inválido.</source>
      <translation>Invalid building level.</translation>
    </message>
    <message>
      <source>Nível incompatível com a experiência.</source>
      <translation>Level does not match the experience.</translation>
    </message>
    <message>
      <source>Nível insuficiente</source>
      <translation>Level too low</translation>
    </message>
    <message>
      <source>Nível máximo</source>
      <translation>Max level</translation>
    </message>
    <message>
      <source>O adubo aumenta a chance. Entregar qualidade melhor que a pedida não muda o pagamento.</source>
      <translation>Fertiliser raises the chance. Delivering better quality than asked does not change the payment.</translation>
    </message>
    <message>
      <source>O catálogo precisa de pelo menos uma cultura.</source>
      <translation>The catalogue needs at least one crop.</translation>
    </message>
    <message>
      <source>O lugar original está ocupado.</source>
      <translation>The original spot is taken.</translation>
    </message>
    <message>
      <source>O mato tomou conta de metade.</source>
      <translation>Weeds have taken over half of it.</translation>
    </message>
    <message>
      <source>Objetivo %d de %d</source>
      <translation>Objective %d of %d</translation>
    </message>
    <message>
      <source>Objetivo ativo inválido.</source>
      <translation>Invalid active objective.</translation>
    </message>
    <message>
      <source>Objetivo concluído repetido ou desconhecido.</source>
      <translation>Repeated or unknown completed objective.</translation>
    </message>
    <message>
      <source>Objetivo concluído!</source>
      <translation>Objective complete!</translation>
    </message>
    <message>
      <source>Objetivos</source>
      <translation>Objectives</translation>
    </message>
    <message>
      <source>Objetivos salvos inválidos.</source>
      <translation>Invalid saved objectives.</translation>
    </message>
    <message>
      <source>Objeto fora da ilha ou sobre espaço ocupado.</source>
      <translation>Object off the island or on occupied ground.</translation>
    </message>
    <message>
      <source>Objeto recolocado no lugar original.</source>
      <translation>Object put back in its original spot.</translation>
    </message>
    <message>
      <source>Ocupa: %s</source>
      <translation>Takes up: %s</translation>
    </message>
    <message>
      <source>Ocupado</source>
      <translation>Occupied</translation>
    </message>
    <message>
      <source>Oferta inválida ou sem item.</source>
      <translation>Invalid offer or offer without an item.</translation>
    </message>
    <message>
      <source>Oferta referencia item ausente ou divergente: %s.</source>
      <translation>Offer refers to a missing or mismatched item: %s.</translation>
    </message>
    <message>
      <source>Opções</source>
      <translation>Options</translation>
    </message>
    <message>
      <source>Orientação de construção inválida.</source>
      <translation>Invalid building orientation.</translation>
    </message>
    <message>
      <source>Os campos reservados do catálogo devem permanecer vazios.</source>
      <translation>The catalogue's reserved fields must stay empty.</translation>
    </message>
    <message>
      <source>Ouro</source>
      <translation>Gold</translation>
    </message>
    <message>
      <source>Ovo</source>
      <translation>Egg</translation>
    </message>
    <message>
      <source>Ovos</source>
      <translation>Eggs</translation>
    </message>
    <message>
      <source>Padaria</source>
      <translation>Bakery</translation>
    </message>
    <message>
      <source>Padeiro</source>
      <translation>Baker</translation>
    </message>
    <message>
      <source>Parado: coloque %s para produzir</source>
      <translation>Stopped: add %s to produce</translation>
    </message>
    <message>
      <source>Parece haver algo antigo escondido.</source>
      <translation>Something old seems to be hidden here.</translation>
    </message>
    <message>
      <source>Passe o mouse sobre um canteiro para ver o que fazer.</source>
      <translation>Hover over a bed to see what to do.</translation>
    </message>
    <message>
      <source>Pausar</source>
      <translation>Pause</translation>
    </message>
    <message>
      <source>Pausar / continuar</source>
      <translation>Pause / resume</translation>
    </message>
    <message>
      <source>Pausar / continuar · Espaço</source>
      <translation>Pause / resume · Space</translation>
    </message>
    <message>
      <source>Pedido</source>
      <translation>Order</translation>
    </message>
    <message>
      <source>Pedido premium · qualidade %s</source>
      <translation>Premium order · %s quality</translation>
    </message>
    <message>
      <source>Pedidos</source>
      <translation>Orders</translation>
    </message>
    <message>
      <source>Pedidos com selo prata ou ouro pedem essa qualidade ou melhor.</source>
      <translation>Orders with a silver or gold seal ask for that quality or better.</translation>
    </message>
    <message>
      <source>Pedidos entregues: %d · gigantes colhidos: %d</source>
      <translation>Orders delivered: %d · giants harvested: %d</translation>
    </message>
    <message>
      <source>Pedidos · %d abertos, %d prontos para entregar</source>
      <translation>Orders · %d open, %d ready to deliver</translation>
    </message>
    <message>
      <source>Pedidos · O</source>
      <translation>Orders · O</translation>
    </message>
    <message>
      <source>Pedra</source>
      <translation>Stone</translation>
    </message>
    <message>
      <source>Pedral do sul</source>
      <translation>Southern rocks</translation>
    </message>
    <message>
      <source>Pedras</source>
      <translation>Stones</translation>
    </message>
    <message>
      <source>Penhasco do oeste</source>
      <translation>Western cliff</translation>
    </message>
    <message>
      <source>Picareta</source>
      <translation>Pickaxe</translation>
    </message>
    <message>
      <source>Placa de vídeo: %s</source>
      <translation>Graphics card: %s</translation>
    </message>
    <message>
      <source>Planta removida</source>
      <translation>Plant removed</translation>
    </message>
    <message>
      <source>Planta seca não pode ter crescido.</source>
      <translation>A dry crop cannot have grown.</translation>
    </message>
    <message>
      <source>Plantada</source>
      <translation>Planted</translation>
    </message>
    <message>
      <source>Plantar semente</source>
      <translation>Plant seed</translation>
    </message>
    <message>
      <source>Plante 3 cenouras nos canteiros.</source>
      <translation>Plant 3 carrots in the beds.</translation>
    </message>
    <message>
      <source>Plante 8 culturas diferentes.</source>
      <translation>Plant 8 different crops.</translation>
    </message>
    <message>
      <source>Política de privacidade</source>
      <translation>Privacy policy</translation>
    </message>
    <message>
      <source>Ponta do nordeste</source>
      <translation>Northeastern point</translation>
    </message>
    <message>
      <source>Ponta do sudoeste</source>
      <translation>Southwestern point</translation>
    </message>
    <message>
      <source>Português (BR)</source>
      <translation>Português (BR)</translation>
    </message>
    <message>
      <source>Posição de construção inválida.</source>
      <translation>Invalid building position.</translation>
    </message>
    <message>
      <source>Posição de gigante inválida.</source>
      <translation>Invalid giant position.</translation>
    </message>
    <message>
      <source>Posição de objeto inválida.</source>
      <translation>Invalid object position.</translation>
    </message>
    <message>
      <source>Posição indevida no depósito.</source>
      <translation>Misplaced position in storage.</translation>
    </message>
    <message>
      <source>Possua 5 lotes comprados.</source>
      <translation>Own 5 bought lots.</translation>
    </message>
    <message>
      <source>Poço</source>
      <translation>Well</translation>
    </message>
    <message>
      <source>Prado do norte</source>
      <translation>Northern meadow</translation>
    </message>
    <message>
      <source>Praia do sul</source>
      <translation>Southern beach</translation>
    </message>
    <message>
      <source>Prata</source>
      <translation>Silver</translation>
    </message>
    <message>
      <source>Prazo de pedido inválido.</source>
      <translation>Invalid order deadline.</translation>
    </message>
    <message>
      <source>Precisa de: %s (loja de ferramentas).</source>
      <translation>Needs: %s (tool shop).</translation>
    </message>
    <message>
      <source>Primeira colheita</source>
      <translation>First harvest</translation>
    </message>
    <message>
      <source>Primeiro pedido</source>
      <translation>First order</translation>
    </message>
    <message>
      <source>Processador sem construção.</source>
      <translation>Processor without a building.</translation>
    </message>
    <message>
      <source>Processamento</source>
      <translation>Processing</translation>
    </message>
    <message>
      <source>Produto de animal ausente.</source>
      <translation>Animal product missing.</translation>
    </message>
    <message>
      <source>Produza 4 farinhas no moinho.</source>
      <translation>Make 4 flour at the mill.</translation>
    </message>
    <message>
      <source>Produção</source>
      <translation>Production</translation>
    </message>
    <message>
      <source>Produção automática</source>
      <translation>Automatic production</translation>
    </message>
    <message>
      <source>Produção automática em andamento</source>
      <translation>Automatic production running</translation>
    </message>
    <message>
      <source>Produção concluída</source>
      <translation>Production finished</translation>
    </message>
    <message>
      <source>Progresso de objetivo inválido.</source>
      <translation>Invalid objective progress.</translation>
    </message>
    <message>
      <source>Progresso de processamento inválido.</source>
      <translation>Invalid processing progress.</translation>
    </message>
    <message>
      <source>Progresso sem objetivo ativo.</source>
      <translation>Progress without an active objective.</translation>
    </message>
    <message>
      <source>Progresso sem venda.</source>
      <translation>Progress without a sale.</translation>
    </message>
    <message>
      <source>Progressão inválida.</source>
      <translation>Invalid progression.</translation>
    </message>
    <message>
      <source>Pronta para colher · %s</source>
      <translation>Ready to harvest · %s</translation>
    </message>
    <message>
      <source>Prontas para colher: %d planta</source>
      <translation>Ready to harvest: %d crop</translation>
    </message>
    <message>
      <source>Prontas para colher: %d plantas</source>
      <translation>Ready to harvest: %d crops</translation>
    </message>
    <message>
      <source>Pronto para coletar</source>
      <translation>Ready to collect</translation>
    </message>
    <message>
      <source>Próxima área: %d · nível %d</source>
      <translation>Next area: %d · level %d</translation>
    </message>
    <message>
      <source>Pães</source>
      <translation>Loaves of bread</translation>
    </message>
    <message>
      <source>Pão</source>
      <translation>Bread</translation>
    </message>
    <message>
      <source>Pão caseiro</source>
      <translation>Homemade bread</translation>
    </message>
    <message>
      <source>Quadro de pedidos</source>
      <translation>Order board</translation>
    </message>
    <message>
      <source>Quadro de pedidos inválido.</source>
      <translation>Invalid order board.</translation>
    </message>
    <message>
      <source>Quadro de pedidos: %d pedido novo</source>
      <translation>Order board: %d new order</translation>
    </message>
    <message>
      <source>Quadro de pedidos: %d pedidos novos</source>
      <translation>Order board: %d new orders</translation>
    </message>
    <message>
      <source>Qualidade fixa inválida.</source>
      <translation>Invalid fixed quality.</translation>
    </message>
    <message>
      <source>Qualidade incompatível com maturação.</source>
      <translation>Quality does not match ripeness.</translation>
    </message>
    <message>
      <source>Qualidade prata vale %s× e qualidade ouro %s× na barraca e no valor dos itens pedidos.</source>
      <translation>Silver quality is worth %s× and gold quality %s×, both at the stall and in the value of ordered items.</translation>
    </message>
    <message>
      <source>Qualidade sem cultivo maduro.</source>
      <translation>Quality without a ripe crop.</translation>
    </message>
    <message>
      <source>Quando a janela perde o foco</source>
      <translation>When the window loses focus</translation>
    </message>
    <message>
      <source>Quantidade</source>
      <translation>Quantity</translation>
    </message>
    <message>
      <source>Quantidade inválida.</source>
      <translation>Invalid quantity.</translation>
    </message>
    <message>
      <source>Quantidade ou qualidade de processamento inválida.</source>
      <translation>Invalid processing quantity or quality.</translation>
    </message>
    <message>
      <source>Queijaria</source>
      <translation>Cheese dairy</translation>
    </message>
    <message>
      <source>Queijo</source>
      <translation>Cheese</translation>
    </message>
    <message>
      <source>Queijo curado</source>
      <translation>Aged cheese</translation>
    </message>
    <message>
      <source>Queijos</source>
      <translation>Cheeses</translation>
    </message>
    <message>
      <source>Quer registrar estatísticas da sua partida neste aparelho? Elas mostram, por exemplo, quanto tempo o tutorial levou e em que nível você chegou na primeira hora. Nada é enviado: você pode exportar um relatório nas Configurações e mudar de ideia quando quiser.</source>
      <translation>Would you like to record statistics about your game on this device? They show, for example, how long the tutorial took and what level you reached in the first hour. Nothing is sent: you can export a report in Settings and change your mind whenever you like.</translation>
    </message>
    <message>
      <source>Ração</source>
      <translation>Feed</translation>
    </message>
    <message>
      <source>Ração de animal ausente.</source>
      <translation>Animal feed missing.</translation>
    </message>
    <message>
      <source>Ração de milho e trigo</source>
      <translation>Corn and wheat feed</translation>
    </message>
    <message>
      <source>Ração no comedouro: %d/%d</source>
      <translation>Feed in the feeder: %d/%d</translation>
    </message>
    <message>
      <source>Rebrota</source>
      <translation>Regrows</translation>
    </message>
    <message>
      <source>Rebrota inválida.</source>
      <translation>Invalid regrowth.</translation>
    </message>
    <message>
      <source>Rebrotando</source>
      <translation>Regrowing</translation>
    </message>
    <message>
      <source>Receita de processamento inválida.</source>
      <translation>Invalid processing recipe.</translation>
    </message>
    <message>
      <source>Receita indisponível</source>
      <translation>Recipe unavailable</translation>
    </message>
    <message>
      <source>Receita inválida ou repetida.</source>
      <translation>Invalid or repeated recipe.</translation>
    </message>
    <message>
      <source>Receitas</source>
      <translation>Recipes</translation>
    </message>
    <message>
      <source>Recolher objetivos</source>
      <translation>Collapse objectives</translation>
    </message>
    <message>
      <source>Recolocar 1</source>
      <translation>Place 1 back</translation>
    </message>
    <message>
      <source>Recomeçar substitui a fazenda atual. Uma cópia anterior será preservada. Continuar?</source>
      <translation>Starting over replaces the current farm. A copy of it will be kept. Continue?</translation>
    </message>
    <message>
      <source>Recompensa de pedido inválida.</source>
      <translation>Invalid order reward.</translation>
    </message>
    <message>
      <source>Recompensa: %d moedas · %d XP · +1 reputação</source>
      <translation>Reward: %d coins · %d XP · +1 reputation</translation>
    </message>
    <message>
      <source>Recusar</source>
      <translation>Decline</translation>
    </message>
    <message>
      <source>Recusar sem custo. Outro pedido chega em %s.</source>
      <translation>Decline at no cost. Another order arrives in %s.</translation>
    </message>
    <message>
      <source>Reduzir movimento</source>
      <translation>Reduce motion</translation>
    </message>
    <message>
      <source>Regada</source>
      <translation>Watered</translation>
    </message>
    <message>
      <source>Regador</source>
      <translation>Watering can</translation>
    </message>
    <message>
      <source>Registrar estatísticas de jogo neste aparelho</source>
      <translation>Record play statistics on this device</translation>
    </message>
    <message>
      <source>Regue os 3 canteiros com o regador.</source>
      <translation>Water the 3 beds with the watering can.</translation>
    </message>
    <message>
      <source>Relatório copiado. Cole no Discord.</source>
      <translation>Report copied. Paste it in Discord.</translation>
    </message>
    <message>
      <source>Relatório da Brotelia (só deste aparelho)</source>
      <translation>Brotelia report (this device only)</translation>
    </message>
    <message>
      <source>Relatório salvo em %s</source>
      <translation>Report saved to %s</translation>
    </message>
    <message>
      <source>Relógio inválido.</source>
      <translation>Invalid clock.</translation>
    </message>
    <message>
      <source>Rende</source>
      <translation>Yields</translation>
    </message>
    <message>
      <source>Rende: %d × %d moedas</source>
      <translation>Yields: %d × %d coins</translation>
    </message>
    <message>
      <source>Renderer: %s</source>
      <translation>Renderer: %s</translation>
    </message>
    <message>
      <source>Reputação Bronze</source>
      <translation>Bronze reputation</translation>
    </message>
    <message>
      <source>Reputação Diamante</source>
      <translation>Diamond reputation</translation>
    </message>
    <message>
      <source>Reputação Ouro</source>
      <translation>Gold reputation</translation>
    </message>
    <message>
      <source>Reputação Ouro mantém o pagamento e os 4 pedidos da Reputação Prata. O próximo aumento é na Reputação Diamante.</source>
      <translation>Gold reputation keeps the payment and the 4 orders of Silver reputation. The next increase comes at Diamond reputation.</translation>
    </message>
    <message>
      <source>Reputação Prata</source>
      <translation>Silver reputation</translation>
    </message>
    <message>
      <source>Reputação do pedido inválida.</source>
      <translation>Invalid order reputation.</translation>
    </message>
    <message>
      <source>Reputação dos pedidos</source>
      <translation>Order reputation</translation>
    </message>
    <message>
      <source>Reputação incompatível com os pedidos gerados.</source>
      <translation>Reputation does not match the generated orders.</translation>
    </message>
    <message>
      <source>Reputação ou sequência de pedidos inválida.</source>
      <translation>Invalid reputation or order sequence.</translation>
    </message>
    <message>
      <source>Reputação subiu!</source>
      <translation>Reputation up!</translation>
    </message>
    <message>
      <source>Restaurar grama</source>
      <translation>Restore grass</translation>
    </message>
    <message>
      <source>Restos de colheita</source>
      <translation>Harvest scraps</translation>
    </message>
    <message>
      <source>Retome o jogo para comprar animais.</source>
      <translation>Resume the game to buy animals.</translation>
    </message>
    <message>
      <source>Retome o jogo para melhorar ferramentas.</source>
      <translation>Resume the game to upgrade tools.</translation>
    </message>
    <message>
      <source>Rever conquista</source>
      <translation>Replay achievement</translation>
    </message>
    <message>
      <source>Rocha</source>
      <translation>Rock</translation>
    </message>
    <message>
      <source>Roda: zoom · botão direito: girar · WASD: mover · Espaço: foto</source>
      <translation>Wheel: zoom · right button: rotate · WASD: move · Space: photo</translation>
    </message>
    <message>
      <source>Ruína antiga</source>
      <translation>Ancient ruin</translation>
    </message>
    <message>
      <source>Sair</source>
      <translation>Quit</translation>
    </message>
    <message>
      <source>Sair do jogo?</source>
      <translation>Quit the game?</translation>
    </message>
    <message>
      <source>Sair sem salvar</source>
      <translation>Quit without saving</translation>
    </message>
    <message>
      <source>Sair sem salvar perde as mudanças desde o último salvamento. Sair mesmo assim?</source>
      <translation>Quitting without saving loses the changes since the last save. Quit anyway?</translation>
    </message>
    <message>
      <source>Sair sem salvar…</source>
      <translation>Quit without saving…</translation>
    </message>
    <message>
      <source>Sair · Esc</source>
      <translation>Exit · Esc</translation>
    </message>
    <message>
      <source>Saldo cheio. Gaste moedas para continuar as vendas.</source>
      <translation>Wallet full. Spend coins to keep selling.</translation>
    </message>
    <message>
      <source>Saldo inválido.</source>
      <translation>Invalid balance.</translation>
    </message>
    <message>
      <source>Salvamento excede o tamanho permitido.</source>
      <translation>The save exceeds the allowed size.</translation>
    </message>
    <message>
      <source>Salvamento inválido ou indisponível. Arquivos preservados; carregar novamente ou iniciar Nova fazenda.</source>
      <translation>Save invalid or unavailable. Files kept; load again or start a New farm.</translation>
    </message>
    <message>
      <source>Salvamento protegido. Resolva o arquivo ou confirme Nova fazenda.</source>
      <translation>Save protected. Fix the file or confirm New farm.</translation>
    </message>
    <message>
      <source>Salvar agora</source>
      <translation>Save now</translation>
    </message>
    <message>
      <source>Salvar e sair</source>
      <translation>Save and quit</translation>
    </message>
    <message>
      <source>Saída pronta incompatível com o progresso.</source>
      <translation>Ready output does not match the progress.</translation>
    </message>
    <message>
      <source>Sede da fazenda</source>
      <translation>Farmhouse</translation>
    </message>
    <message>
      <source>Segure: repete</source>
      <translation>Hold: repeats</translation>
    </message>
    <message>
      <source>Sem %s no celeiro</source>
      <translation>No %s in the barn</translation>
    </message>
    <message>
      <source>Sem %s. Compre na loja.</source>
      <translation>No %s. Buy some in the shop.</translation>
    </message>
    <message>
      <source>Sem animais</source>
      <translation>No animals</translation>
    </message>
    <message>
      <source>Sem insumos</source>
      <translation>No ingredients</translation>
    </message>
    <message>
      <source>Sem limite</source>
      <translation>No limit</translation>
    </message>
    <message>
      <source>Sem melhoria disponível.</source>
      <translation>No upgrade available.</translation>
    </message>
    <message>
      <source>Sem melhorias disponíveis.</source>
      <translation>No upgrades available.</translation>
    </message>
    <message>
      <source>Sem moedas e sem sementes: uma ajuda para recomeçar, +%d moedas.</source>
      <translation>No coins and no seeds: a hand to start again, +%d coins.</translation>
    </message>
    <message>
      <source>Sem ração</source>
      <translation>No feed</translation>
    </message>
    <message>
      <source>Sem sementes de %s. Compre na loja.</source>
      <translation>No %s seeds. Buy some in the shop.</translation>
    </message>
    <message>
      <source>Sem tempo a perder</source>
      <translation>No time to lose</translation>
    </message>
    <message>
      <source>Semente</source>
      <translation>Seed</translation>
    </message>
    <message>
      <source>Semente associada a mais de uma cultura: %s.</source>
      <translation>Seed tied to more than one crop: %s.</translation>
    </message>
    <message>
      <source>Semente de abóbora</source>
      <translation>Pumpkin seed</translation>
    </message>
    <message>
      <source>Semente de alface</source>
      <translation>Lettuce seed</translation>
    </message>
    <message>
      <source>Semente de batata</source>
      <translation>Potato seed</translation>
    </message>
    <message>
      <source>Semente de cenoura</source>
      <translation>Carrot seed</translation>
    </message>
    <message>
      <source>Semente de feijão</source>
      <translation>Bean seed</translation>
    </message>
    <message>
      <source>Semente de folha-do-vento</source>
      <translation>Windleaf seed</translation>
    </message>
    <message>
      <source>Semente de girassol</source>
      <translation>Sunflower seed</translation>
    </message>
    <message>
      <source>Semente de melancia</source>
      <translation>Watermelon seed</translation>
    </message>
    <message>
      <source>Semente de milho</source>
      <translation>Corn seed</translation>
    </message>
    <message>
      <source>Semente de morango</source>
      <translation>Strawberry seed</translation>
    </message>
    <message>
      <source>Semente de reserva da expansão ausente.</source>
      <translation>Expansion reserve seed missing.</translation>
    </message>
    <message>
      <source>Semente de tomate</source>
      <translation>Tomato seed</translation>
    </message>
    <message>
      <source>Semente de trigo</source>
      <translation>Wheat seed</translation>
    </message>
    <message>
      <source>Semente plantada! Clique em outro canteiro.</source>
      <translation>Seed planted! Click another bed.</translation>
    </message>
    <message>
      <source>Semente plantada! Toque em outro canteiro.</source>
      <translation>Seed planted! Tap another bed.</translation>
    </message>
    <message>
      <source>Sementes de abóbora</source>
      <translation>Pumpkin seeds</translation>
    </message>
    <message>
      <source>Sementes de alface</source>
      <translation>Lettuce seeds</translation>
    </message>
    <message>
      <source>Sementes de batata</source>
      <translation>Potato seeds</translation>
    </message>
    <message>
      <source>Sementes de cenoura</source>
      <translation>Carrot seeds</translation>
    </message>
    <message>
      <source>Sementes de feijão</source>
      <translation>Bean seeds</translation>
    </message>
    <message>
      <source>Sementes de folha-do-vento</source>
      <translation>Windleaf seeds</translation>
    </message>
    <message>
      <source>Sementes de girassol</source>
      <translation>Sunflower seeds</translation>
    </message>
    <message>
      <source>Sementes de melancia</source>
      <translation>Watermelon seeds</translation>
    </message>
    <message>
      <source>Sementes de milho</source>
      <translation>Corn seeds</translation>
    </message>
    <message>
      <source>Sementes de morango</source>
      <translation>Strawberry seeds</translation>
    </message>
    <message>
      <source>Sementes de tomate</source>
      <translation>Tomato seeds</translation>
    </message>
    <message>
      <source>Sementes de trigo</source>
      <translation>Wheat seeds</translation>
    </message>
    <message>
      <source>Sementes e adubo</source>
      <translation>Seeds and fertiliser</translation>
    </message>
    <message>
      <source>Sequência de construções inválida.</source>
      <translation>Invalid building sequence.</translation>
    </message>
    <message>
      <source>Sessão de teste: salvamento desativado.</source>
      <translation>Test session: saving is off.</translation>
    </message>
    <message>
      <source>Sessões: %d</source>
      <translation>Sessions: %d</translation>
    </message>
    <message>
      <source>Seção de salvamento inválida.</source>
      <translation>Invalid save section.</translation>
    </message>
    <message>
      <source>Shift+clique: máximo</source>
      <translation>Shift+click: maximum</translation>
    </message>
    <message>
      <source>Shift+clique: pilha</source>
      <translation>Shift+click: stack</translation>
    </message>
    <message>
      <source>Sim, registrar</source>
      <translation>Yes, record</translation>
    </message>
    <message>
      <source>Sincronização vertical</source>
      <translation>Vertical sync</translation>
    </message>
    <message>
      <source>Sino de vento</source>
      <translation>Wind chime</translation>
    </message>
    <message>
      <source>Sistema: %s</source>
      <translation>System: %s</translation>
    </message>
    <message>
      <source>Slot de pedidos inválido.</source>
      <translation>Invalid order slot.</translation>
    </message>
    <message>
      <source>Sobre pedidos e reputação</source>
      <translation>About orders and reputation</translation>
    </message>
    <message>
      <source>Solo arado</source>
      <translation>Soil tilled</translation>
    </message>
    <message>
      <source>Solo arado inválido.</source>
      <translation>Invalid tilled soil.</translation>
    </message>
    <message>
      <source>Solo arado repetido ou bloqueado.</source>
      <translation>Tilled soil repeated or blocked.</translation>
    </message>
    <message>
      <source>Solo fértil</source>
      <translation>Fertile soil</translation>
    </message>
    <message>
      <source>Solo fértil: as colheitas daqui saem melhores.</source>
      <translation>Fertile soil: crops grown here come out better.</translation>
    </message>
    <message>
      <source>Sombras</source>
      <translation>Shadows</translation>
    </message>
    <message>
      <source>Sorte do cultivo inválida.</source>
      <translation>Invalid crop luck.</translation>
    </message>
    <message>
      <source>Sorte dos pedidos inválida.</source>
      <translation>Invalid order luck.</translation>
    </message>
    <message>
      <source>Sorte dos pedidos não inicializada.</source>
      <translation>Order luck not initialised.</translation>
    </message>
    <message>
      <source>Steam Deck: não</source>
      <translation>Steam Deck: no</translation>
    </message>
    <message>
      <source>Steam Deck: sim</source>
      <translation>Steam Deck: yes</translation>
    </message>
    <message>
      <source>Tamanho da interface</source>
      <translation>Interface size</translation>
    </message>
    <message>
      <source>Tamanho de arquivo inválido.</source>
      <translation>Invalid file size.</translation>
    </message>
    <message>
      <source>Tela cheia</source>
      <translation>Full screen</translation>
    </message>
    <message>
      <source>Tem</source>
      <translation>Held</translation>
    </message>
    <message>
      <source>Tem pedras aparecendo no capim.</source>
      <translation>Stones show through the grass.</translation>
    </message>
    <message>
      <source>Tem: %d</source>
      <translation>Held: %d</translation>
    </message>
    <message>
      <source>Tempo de jogo: %s</source>
      <translation>Play time: %s</translation>
    </message>
    <message>
      <source>Tempo do animal inválido.</source>
      <translation>Invalid animal time.</translation>
    </message>
    <message>
      <source>Tempo e ações agrícolas pausados.</source>
      <translation>Time and farm work paused.</translation>
    </message>
    <message>
      <source>Tenha um galinheiro na ilha.</source>
      <translation>Have a chicken coop on the island.</translation>
    </message>
    <message>
      <source>Terra boa para plantar.</source>
      <translation>Good land for planting.</translation>
    </message>
    <message>
      <source>Terreno do leste</source>
      <translation>Eastern plot</translation>
    </message>
    <message>
      <source>Terreno do sul</source>
      <translation>Southern plot</translation>
    </message>
    <message>
      <source>Tijolo</source>
      <translation>Brick</translation>
    </message>
    <message>
      <source>Tijolos</source>
      <translation>Bricks</translation>
    </message>
    <message>
      <source>Tipo ou cliente de pedido inválido.</source>
      <translation>Invalid order kind or customer.</translation>
    </message>
    <message>
      <source>Tirar foto</source>
      <translation>Take photo</translation>
    </message>
    <message>
      <source>Toco</source>
      <translation>Stump</translation>
    </message>
    <message>
      <source>Tomate</source>
      <translation>Tomato</translation>
    </message>
    <message>
      <source>Tomates</source>
      <translation>Tomatoes</translation>
    </message>
    <message>
      <source>Toque de ouro</source>
      <translation>Golden touch</translation>
    </message>
    <message>
      <source>Toque em sementes ou adubo para escolher um espaço na barra.</source>
      <translation>Tap seeds or fertiliser to pick a slot on the bar.</translation>
    </message>
    <message>
      <source>Toque em um canteiro dentro da fazenda.</source>
      <translation>Tap a bed inside the farm.</translation>
    </message>
    <message>
      <source>Toque em um canteiro para inspecionar.</source>
      <translation>Tap a bed to inspect it.</translation>
    </message>
    <message>
      <source>Toque em uma planta dentro da fazenda.</source>
      <translation>Tap a crop inside the farm.</translation>
    </message>
    <message>
      <source>Toque num produto para expor</source>
      <translation>Tap a product to display it</translation>
    </message>
    <message>
      <source>Toque para abrir o celeiro.</source>
      <translation>Tap to open the barn.</translation>
    </message>
    <message>
      <source>Toque para colocar outro · Cancelar sai</source>
      <translation>Tap to place another · Cancel exits</translation>
    </message>
    <message>
      <source>Toque para devolver 1. Segure para repetir.</source>
      <translation>Tap to return 1. Hold to repeat.</translation>
    </message>
    <message>
      <source>Toque para vender a colheita.</source>
      <translation>Tap to sell the harvest.</translation>
    </message>
    <message>
      <source>Toque para ver os pedidos.</source>
      <translation>Tap to see the orders.</translation>
    </message>
    <message>
      <source>Toque: 1</source>
      <translation>Tap: 1</translation>
    </message>
    <message>
      <source>Toque: quantidade</source>
      <translation>Tap: quantity</translation>
    </message>
    <message>
      <source>Torre de vento</source>
      <translation>Wind tower</translation>
    </message>
    <message>
      <source>Torta de abóbora</source>
      <translation>Pumpkin pie</translation>
    </message>
    <message>
      <source>Tortas de abóbora</source>
      <translation>Pumpkin pies</translation>
    </message>
    <message>
      <source>Trabalhando · falta %s</source>
      <translation>Working · %s left</translation>
    </message>
    <message>
      <source>Trigo</source>
      <translation>Wheat</translation>
    </message>
    <message>
      <source>Tutorial concluído em: %s</source>
      <translation>Tutorial finished after: %s</translation>
    </message>
    <message>
      <source>Tutorial concluído!</source>
      <translation>Tutorial complete!</translation>
    </message>
    <message>
      <source>Usa: %s</source>
      <translation>Uses: %s</translation>
    </message>
    <message>
      <source>Usado em: %s</source>
      <translation>Used in: %s</translation>
    </message>
    <message>
      <source>Usar item</source>
      <translation>Use item</translation>
    </message>
    <message>
      <source>Use a cesta</source>
      <translation>Use the basket</translation>
    </message>
    <message>
      <source>Use a cesta (3)</source>
      <translation>Use the basket (3)</translation>
    </message>
    <message>
      <source>Use a enxada (1) para arar e plantar aqui.</source>
      <translation>Use the hoe (1) to till and plant here.</translation>
    </message>
    <message>
      <source>Use a enxada para arar e plantar aqui.</source>
      <translation>Use the hoe to till and plant here.</translation>
    </message>
    <message>
      <source>Use o regador (2) para iniciar o crescimento.</source>
      <translation>Use the watering can (2) to start growth.</translation>
    </message>
    <message>
      <source>Use o regador para iniciar o crescimento.</source>
      <translation>Use the watering can to start growth.</translation>
    </message>
    <message>
      <source>Vaca</source>
      <translation>Cow</translation>
    </message>
    <message>
      <source>Valor ultrapassa o limite de moedas.</source>
      <translation>The amount goes beyond the coin limit.</translation>
    </message>
    <message>
      <source>Vazio</source>
      <translation>Empty</translation>
    </message>
    <message>
      <source>Veio com o lote; ainda não dá para tirar.</source>
      <translation>It came with the lot; it can't be removed yet.</translation>
    </message>
    <message>
      <source>Velocidade</source>
      <translation>Speed</translation>
    </message>
    <message>
      <source>Velocidade inválida.</source>
      <translation>Invalid speed.</translation>
    </message>
    <message>
      <source>Venda 2 pães nas barracas da feira.</source>
      <translation>Sell 2 loaves of bread at the market stalls.</translation>
    </message>
    <message>
      <source>Venda 3 cenouras na barraca da feira.</source>
      <translation>Sell 3 carrots at the market stall.</translation>
    </message>
    <message>
      <source>Venda 500 itens.</source>
      <translation>Sell 500 items.</translation>
    </message>
    <message>
      <source>Ver</source>
      <translation>View</translation>
    </message>
    <message>
      <source>Ver %s</source>
      <translation>View %s</translation>
    </message>
    <message>
      <source>Versão %s</source>
      <translation>Version %s</translation>
    </message>
    <message>
      <source>Versão de salvamento incompatível.</source>
      <translation>Incompatible save version.</translation>
    </message>
    <message>
      <source>Versão do jogo inválida.</source>
      <translation>Invalid game version.</translation>
    </message>
    <message>
      <source>Vibração</source>
      <translation>Vibration</translation>
    </message>
    <message>
      <source>Você aprendeu o básico da fazenda.</source>
      <translation>You've learnt the farming basics.</translation>
    </message>
    <message>
      <source>Você ficou fora %s</source>
      <translation>You were away for %s</translation>
    </message>
    <message>
      <source>Voltar ao menu</source>
      <translation>Back to menu</translation>
    </message>
    <message>
      <source>Voltar à fazenda</source>
      <translation>Back to the farm</translation>
    </message>
    <message>
      <source>Voltar à fazenda · Esc</source>
      <translation>Back to the farm · Esc</translation>
    </message>
    <message>
      <source>Volume geral</source>
      <translation>Master volume</translation>
    </message>
    <message>
      <source>Várzea do leste</source>
      <translation>Eastern floodplain</translation>
    </message>
    <message>
      <source>WASD / meio: mover · Roda no campo: zoom
Q / E: girar · 1–0: selecionar na barra
Direito: opções · No vazio: cancelar ou girar</source>
      <translation>WASD / middle: move · Wheel on the field: zoom
Q / E: rotate · 1–0: select on the bar
Right: options · On empty ground: cancel or rotate</translation>
    </message>
    <message>
      <source>a picareta</source>
      <translation>the pickaxe</translation>
    </message>
    <message>
      <source>adubado</source>
      <translation>fertilised</translation>
    </message>
    <message>
      <source>ainda não</source>
      <translation>not yet</translation>
    </message>
    <message>
      <source>desconhecida</source>
      <translation>unknown</translation>
    </message>
    <message>
      <source>fértil</source>
      <translation>fertile</translation>
    </message>
    <message>
      <source>insumos</source>
      <translation>ingredients</translation>
    </message>
    <message>
      <source>o machado</source>
      <translation>the axe</translation>
    </message>
    <message>
      <source>outra ferramenta</source>
      <translation>another tool</translation>
    </message>
    <message>
      <source>rebrota</source>
      <translation>regrows</translation>
    </message>
    <message>
      <source>solo regado</source>
      <translation>watered soil</translation>
    </message>
    <message>
      <source>solo seco</source>
      <translation>dry soil</translation>
    </message>
    <message>
      <source>Água</source>
      <translation>Water</translation>
    </message>
    <message>
      <source>Área: %d canteiro(s)</source>
      <translation>Area: %d bed(s)</translation>
    </message>
    <message>
      <source>Árvore</source>
      <translation>Tree</translation>
    </message>
    <message>
      <source>É preciso manter %d moedas para sementes.</source>
      <translation>You need to keep %d coins for seeds.</translation>
    </message>
    <message>
      <source>✦ ×%d</source>
      <translation>✦ ×%d</translation>
    </message>
  </context>
</TS>
