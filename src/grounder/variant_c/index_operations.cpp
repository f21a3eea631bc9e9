// Index operations of the grounder for this program; filled by the grounder.
namespace kaldro_variant_c {}
