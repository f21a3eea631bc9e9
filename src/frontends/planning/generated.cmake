# The planning front-end's scanner and parser; their symbols carry the prefix "planyy".
kaldro_language(Plan frontends/planning plan_grammar plan_scanner)
