# The SQL front-end's scanner and parser; their symbols carry the prefix "sqlyy".
kaldro_language(Sql frontends/sql sql_grammar sql_scanner)
