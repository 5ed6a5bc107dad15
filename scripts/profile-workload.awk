# Usage: awk -v reactions=N -f scripts/profile-workload.awk
# Writes a script of typical work, for a build that counts what runs. It builds a network of N reactions of the
# usual kinds, checks it, renames, copies, saves and loads it, deletes part of it and takes edits back; then it
# builds a smaller one over many compartments with a history, reads it and takes it apart reaction by reaction;
# and last, one whose changes a listener and a user interface hear, with edits undone and done again.

# Species i of the network, in compartment i % compartments when there are any.
function species(i, compartments) {
    return (compartments ? "c" (i % compartments) "." : "") "S" i
}

function network(model, count, compartments, enzyme,    i, a, b, c) {
    for (i = 0; i < count; i++) {
        a = species(i, compartments)
        b = species(int(i / 2), compartments)
        c = species(i + 1, compartments)
        if (i % 4 == 0) {
            printf "addparameter(%s, 'k%d', 1);\n", model, i
            printf "r = addreaction(%s, '%s + %s -> %s');\n", model, a, b, c
            printf "r.ReactionRate = 'k%d*%s*%s';\n", i, a, b
        } else if (i % 4 == 1) {
            printf "addparameter(%s, 'k%d', 1);\n", model, i
            printf "addreaction(%s, '%s -> %s', 'ReactionRate', 'k%d*%s*%s');\n", model, a, c, i, enzyme, a
        } else if (i % 4 == 2) {
            printf "law = addkineticlaw(addreaction(%s, '%s <-> %s'), 'MassAction');\n", model, a, b
            print "addparameter(law, 'kf', 1); addparameter(law, 'kr', 2);"
            print "law.ParameterVariableNames = {'kf', 'kr'};"
        } else {
            printf "addreaction(%s, '%s + %s -> %s', 'ReactionRate', 'k%d*%s*%s');\n", model, a, enzyme, c, i - 3,
                a, enzyme
        }
    }
}

BEGIN {
    print "m = Velorin.Model('network');"
    print "addspecies(addcompartment(m, 'cell'), 'E');"
    network("m", reactions, 0, "E")
    print "verify(m);"
    print "Velorin.Transaction.addstack(m);"
    print "rename(m.Species(1), 'enzyme');"
    print "rename(m.Parameters(1), 'kon');"
    print "Velorin.Transaction.undo(m); Velorin.Transaction.undo(m);"
    print "Velorin.Transaction.redo(m); Velorin.Transaction.redo(m);"
    print "twin = copyobj(m);"
    print "loaded = Velorin.internal.deserialize(Velorin.internal.serialize(m));"
    for (i = 1; i <= reactions / 60; i++) printf "delete(m.Reactions(%d));\n", i
    print "Velorin.Transaction.undo(m);"
    print "delete(twin); delete(loaded); delete(m);"

    compartments = 20
    print "m = Velorin.Model('cells');"
    print "Velorin.Transaction.addstack(m);"
    for (i = 0; i < compartments; i++) printf "addcompartment(m, 'c%d');\n", i
    print "addspecies(m.Compartments(1), 'E');"
    network("m", int(reactions / 6), compartments, "c0.E")
    print "rename(m.Compartments(2), 'cytosol');"
    print "Velorin.Transaction.undo(m);"
    print "[S, names] = getstoichmatrix(m);"
    for (i = 1; i <= reactions / 15; i++) printf "m.Species(%d);\n", i
    for (i = 1; i <= reactions / 15; i++) print "delete(m.Reactions(1));"

    print "m = Velorin.Model('watched');"
    print "Velorin.Transaction.addstack(m);"
    print "m.SendEvents = true; m.Parent.SendJSEvents = true;"
    print "addspecies(addcompartment(m, 'cell'), 'E');"
    print "k = addparameter(m, 'k', 1);"
    print "addlistener(k, 'Value', 'PostSet', @(source, event) source.Value);"
    network("m", 100, 0, "E")
    for (i = 1; i <= 50; i++) printf "k.Value = %d;\n", i
    for (i = 1; i <= 100; i++) print "Velorin.Transaction.undo(m);"
    for (i = 1; i <= 100; i++) print "Velorin.Transaction.redo(m);"
    print "events = webevents();"
    print "m.Parent.SendJSEvents = false;"
}
