# The diagnosis front-end's scanner and parser; their symbols carry the prefix "diagyy".
kaldro_language(Diag frontends/diagnosis diag_grammar diag_scanner)
