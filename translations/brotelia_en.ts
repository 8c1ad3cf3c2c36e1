<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
  <context>
    <name>brotelia</name>
    <message>
      <source>%d min</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>%d min %d s</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>%d s</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Abrigo cheio. Melhore para caber mais.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Abrigo de animais inválido.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Abrigo de animal ausente.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Alcance o nível indicado para comprar.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Alcance o nível indicado para melhorar.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Alcance o nível indicado.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Animais demais num abrigo.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Animais inválidos.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Animal comendo o que não come.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Animal desconhecido.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Animal inválido ou repetido.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Animal inválido.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Atalho de ferramenta inválido ou repetido.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Campo de salvamento desconhecido ignorado: %s</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Capacidade de processamento inválida.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Catálogo de construções inválido.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Catálogo de conteúdo ausente.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Ciclos do animal inválidos.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Com o jogo fechado, ela continua por até 4 h.</source>
      <translation>While the game is closed, it keeps growing for up to 4 h.</translation>
    </message>
    <message>
      <source>Comedouro inválido.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Começar</source>
      <translation>Start</translation>
    </message>
    <message>
      <source>Concluindo melhoria.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Conquista repetida ou inválida.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Conquista sem condição cumprida.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Conquistas salvas inválidas.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Construção sem processador.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Continuar</source>
      <translation>Continue</translation>
    </message>
    <message>
      <source>Cultura exige compra da semente e venda da colheita: %s.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Cultura inválida no catálogo.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Cultura referencia item ausente ou divergente: %s.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Culturas plantadas inválidas.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Espera de pedidos inválida.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Espera sem pedido anterior.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Esse animal não mora aqui.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Estatística de conquista inválida.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Fazenda salva.</source>
      <translation>Farm saved.</translation>
    </message>
    <message>
      <source>Ferramenta inválida ou repetida.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Fila cheia</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Fila serial fora de ordem.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Filas de processamento inválidas.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Gerador automático ambíguo.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Gerador automático repetido.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>ID de construção conflita com outro conteúdo: %s.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>ID de cultura duplicado: %s.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>ID de item duplicado: %s.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>ID de oferta duplicado: %s.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>ID de pedido inválido ou repetido.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>ID de receita conflita com outro conteúdo.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Insumos insuficientes</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Item de cultura sem oferta: %s.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Item de receita ausente.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Item inválido no catálogo.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Item ou quantidade de pedido inválidos.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Item ou quantidade de recompensa inválidos.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Itens de pedido inválidos.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Itens de recompensa inválidos.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Jogo pausado</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Lote de processamento inválido.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Materiais insuficientes.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Material de ferramenta ausente.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Modelo de pedido ausente.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Modelo de pedido inválido ou repetido.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Modelo ou nível de pedido inválido.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Moedas insuficientes.</source>
      <translation>Not enough coins.</translation>
    </message>
    <message>
      <source>Nova fazenda. Salvamento após suas ações, no máximo a cada %d s.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Nível insuficiente</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>O catálogo precisa de pelo menos uma cultura.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Oferta inválida ou sem item.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Oferta referencia item ausente ou divergente: %s.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Os campos reservados do catálogo devem permanecer vazios.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Parado: coloque %s para produzir</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Prazo de pedido inválido.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Processador sem construção.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Produto de animal ausente.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Produção automática em andamento</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Progresso de processamento inválido.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Pronto para coletar</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Quadro de pedidos inválido.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Qualidade fixa inválida.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Quantidade ou qualidade de processamento inválida.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Ração de animal ausente.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Receita de processamento inválida.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Receita indisponível</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Receita inválida ou repetida.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Recompensa de pedido inválida.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Reputação do pedido inválida.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Reputação incompatível com os pedidos gerados.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Reputação ou sequência de pedidos inválida.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Retome o jogo para comprar animais.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Retome o jogo para melhorar ferramentas.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Saída pronta incompatível com o progresso.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Sem %s no celeiro</source>
      <translation>No %s in the barn</translation>
    </message>
    <message>
      <source>Sem animais</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Sem melhoria disponível.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Sem ração</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Semente associada a mais de uma cultura: %s.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Semente de reserva da expansão ausente.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Sessão de teste: salvamento desativado.</source>
      <translation>Test session: saving is off.</translation>
    </message>
    <message>
      <source>Slot de pedidos inválido.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Sorte dos pedidos inválida.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Sorte dos pedidos não inicializada.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Tempo do animal inválido.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Tipo ou cliente de pedido inválido.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Trabalhando · falta %s</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>insumos</source>
      <translation type="unfinished" />
    </message>
  </context>
</TS>
