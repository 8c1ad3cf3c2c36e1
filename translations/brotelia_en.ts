<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
  <context>
    <name>brotelia</name>
    <message>
      <source> · rebrota</source>
      <translation> · regrows</translation>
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
      <source>%d s</source>
      <translation>%d s</translation>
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
      <source>%s · %d moedas por unidade</source>
      <translation>%s · %d coins each</translation>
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
      <source>%s · aplicar no canteiro</source>
      <translation>%s · apply to a bed</translation>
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
      <source>%s: %d pedras.</source>
      <translation>%s: %d rocks.</translation>
    </message>
    <message>
      <source>%s: %d árvores.</source>
      <translation>%s: %d trees.</translation>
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
      <source>+10% velocidade · 20% prata · 7% ouro. Aplicar pela barra antes de amadurecer.</source>
      <translation>+10% speed · 20% silver · 7% gold. Apply from the bar before the crop ripens.</translation>
    </message>
    <message>
      <source>1 ciclo</source>
      <translation>1 cycle</translation>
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
      <source>Abóbora</source>
      <translation>Pumpkin</translation>
    </message>
    <message>
      <source>Abóboras</source>
      <translation>Pumpkins</translation>
    </message>
    <message>
      <source>Adubo</source>
      <translation>Fertiliser</translation>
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
      <source>Arvoredo do leste</source>
      <translation>Eastern grove</translation>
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
      <source>Balcão</source>
      <translation>Counter</translation>
    </message>
    <message>
      <source>Balcão livre. Clique num produto do celeiro para expor aqui.</source>
      <translation>Free counter. Click a product in the barn to put it on display here.</translation>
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
      <source>Ciclo: %s</source>
      <translation>Cycle: %s</translation>
    </message>
    <message>
      <source>Ciclos do animal inválidos.</source>
      <translation>Invalid animal cycles.</translation>
    </message>
    <message>
      <source>Clique num produto para expor</source>
      <translation>Click a product to display it</translation>
    </message>
    <message>
      <source>Clique para devolver 1. Mantenha pressionado para repetir. Shift + clique devolve a pilha.</source>
      <translation>Click to return 1. Hold to repeat. Shift + click returns the stack.</translation>
    </message>
    <message>
      <source>Cofre cheio</source>
      <translation>Coffers full</translation>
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
      <source>Colmeia</source>
      <translation>Beehive</translation>
    </message>
    <message>
      <source>Com o jogo fechado, ela continua por até 4 h.</source>
      <translation>While the game is closed, it keeps growing for up to 4 h.</translation>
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
      <source>Concluindo melhoria.</source>
      <translation>Finishing upgrade.</translation>
    </message>
    <message>
      <source>Concluindo transação.</source>
      <translation>Completing the purchase.</translation>
    </message>
    <message>
      <source>Conquista de nível incompatível com a progressão.</source>
      <translation>Level achievement does not match the progression.</translation>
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
      <source>Construtor</source>
      <translation>Builder</translation>
    </message>
    <message>
      <source>Construção fora da ilha ou sobre espaço ocupado.</source>
      <translation>Building off the island or on occupied ground.</translation>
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
      <source>Coordenadas do solo inválidas.</source>
      <translation>Invalid soil coordinates.</translation>
    </message>
    <message>
      <source>Coordenadas inválidas.</source>
      <translation>Invalid coordinates.</translation>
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
      <source>Definição histórica incompatível.</source>
      <translation>Incompatible historical definition.</translation>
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
      <source>Diamante</source>
      <translation>Diamond</translation>
    </message>
    <message>
      <source>Dicas de primeira vez inválidas.</source>
      <translation>Invalid first-time tips.</translation>
    </message>
    <message>
      <source>Disponível no nível %d.</source>
      <translation>Available at level %d.</translation>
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
      <source>Enseada do noroeste</source>
      <translation>Northwestern cove</translation>
    </message>
    <message>
      <source>Enseada do sudeste</source>
      <translation>Southeastern cove</translation>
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
      <source>Enxada</source>
      <translation>Hoe</translation>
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
      <source>Espécie ou rega inválidas.</source>
      <translation>Invalid species or watering.</translation>
    </message>
    <message>
      <source>Esse animal não mora aqui.</source>
      <translation>That animal does not live here.</translation>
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
      <source>Formato de salvamento inválido.</source>
      <translation>Invalid save format.</translation>
    </message>
    <message>
      <source>Fornecedor da vila</source>
      <translation>Village supplier</translation>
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
      <source>Girassol</source>
      <translation>Sunflower</translation>
    </message>
    <message>
      <source>Girassóis</source>
      <translation>Sunflowers</translation>
    </message>
    <message>
      <source>Grama restaurada</source>
      <translation>Grass restored</translation>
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
      <source>Idioma: %s</source>
      <translation>Language: %s</translation>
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
      <source>Jogo pausado.</source>
      <translation>Game paused.</translation>
    </message>
    <message>
      <source>Jogo pausado. Clique em ▶ para comprar.</source>
      <translation>Game paused. Click ▶ to buy.</translation>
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
      <source>Margem do leste</source>
      <translation>Eastern bank</translation>
    </message>
    <message>
      <source>Mata do norte</source>
      <translation>Northern forest</translation>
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
      <source>Medição de desempenho</source>
      <translation>Performance measurement</translation>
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
      <source>Moedas insuficientes.</source>
      <translation>Not enough coins.</translation>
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
      <source>Nada se perde</source>
      <translation>Nothing goes to waste</translation>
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
      <source>Nome na praça</source>
      <translation>Known in town</translation>
    </message>
    <message>
      <source>Normal</source>
      <translation>Normal</translation>
    </message>
    <message>
      <source>Nova fazenda. Salvamento após suas ações, no máximo a cada %d s.</source>
      <translation>New farm. Saved after your actions, at most every %d s.</translation>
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
      <source>O catálogo precisa de pelo menos uma cultura.</source>
      <translation>The catalogue needs at least one crop.</translation>
    </message>
    <message>
      <source>O mato tomou conta de metade.</source>
      <translation>Weeds have taken over half of it.</translation>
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
      <source>Objetivos salvos inválidos.</source>
      <translation>Invalid saved objectives.</translation>
    </message>
    <message>
      <source>Objeto fora da ilha ou sobre espaço ocupado.</source>
      <translation>Object off the island or on occupied ground.</translation>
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
      <source>Pedidos entregues: %d · gigantes colhidos: %d</source>
      <translation>Orders delivered: %d · giants harvested: %d</translation>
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
      <source>Ponta do nordeste</source>
      <translation>Northeastern point</translation>
    </message>
    <message>
      <source>Ponta do sudoeste</source>
      <translation>Southwestern point</translation>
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
      <source>Produto de animal ausente.</source>
      <translation>Animal product missing.</translation>
    </message>
    <message>
      <source>Produza 4 farinhas no moinho.</source>
      <translation>Make 4 flour at the mill.</translation>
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
      <source>Qualidade fixa inválida.</source>
      <translation>Invalid fixed quality.</translation>
    </message>
    <message>
      <source>Qualidade incompatível com maturação.</source>
      <translation>Quality does not match ripeness.</translation>
    </message>
    <message>
      <source>Qualidade sem cultivo maduro.</source>
      <translation>Quality without a ripe crop.</translation>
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
      <source>Recompensa de pedido inválida.</source>
      <translation>Invalid order reward.</translation>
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
      <source>Regue os 3 canteiros com o regador.</source>
      <translation>Water the 3 beds with the watering can.</translation>
    </message>
    <message>
      <source>Relatório da Brotelia (só deste aparelho)</source>
      <translation>Brotelia report (this device only)</translation>
    </message>
    <message>
      <source>Relógio inválido.</source>
      <translation>Invalid clock.</translation>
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
      <source>Reputação do pedido inválida.</source>
      <translation>Invalid order reputation.</translation>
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
      <source>Rocha</source>
      <translation>Rock</translation>
    </message>
    <message>
      <source>Ruína antiga</source>
      <translation>Ancient ruin</translation>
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
      <source>Saída pronta incompatível com o progresso.</source>
      <translation>Ready output does not match the progress.</translation>
    </message>
    <message>
      <source>Sede da fazenda</source>
      <translation>Farmhouse</translation>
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
      <source>Sem melhoria disponível.</source>
      <translation>No upgrade available.</translation>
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
      <source>Tamanho de arquivo inválido.</source>
      <translation>Invalid file size.</translation>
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
      <source>Usado em: %s</source>
      <translation>Used in: %s</translation>
    </message>
    <message>
      <source>Usar item</source>
      <translation>Use item</translation>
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
      <source>Várzea do leste</source>
      <translation>Eastern floodplain</translation>
    </message>
    <message>
      <source>a picareta</source>
      <translation>the pickaxe</translation>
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
      <source>Área: %d canteiro(s)</source>
      <translation>Area: %d bed(s)</translation>
    </message>
    <message>
      <source>Árvore</source>
      <translation>Tree</translation>
    </message>
    <message>
      <source>✦ ×%d</source>
      <translation>✦ ×%d</translation>
    </message>
  </context>
</TS>
