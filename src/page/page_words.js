// The word that `name` names, in the page's language: the panel tells its
// words with it (panel_numbers.js).
// biome-ignore lint/correctness/noUnusedVariables: the panel's script, not this one, calls it.
let pageWord;
{
    // The page's words, by name, in English and in French: each element's text
    // that data-w names, and the aria-label (a <meta>'s content) that data-label
    // names; and those that the panel tells the latest input with
    // (panel_words.cpp names them).
    // The elements' English is their own, as the HTML gives it (null here), so
    // that a browser without JavaScript shows it too.
    // The program's own words (the title, its lines, its names) are its own.
    const pageWords = {
        about: [
            null,
            "Une petite visite 3D interactive\u00a0: une caméra au-dessus d'un sol en damier, parmi cent " +
                'fins piliers jaunes.',
        ],
        view: [
            null,
            "Visite\u00a0: une vue à la première personne au-dessus d'un sol en damier, parmi des piliers jaunes",
        ],
        forward: [null, 'avancer'],
        back: [null, 'reculer'],
        left: [null, 'tourner à gauche'],
        right: [null, 'tourner à droite'],
        enter: [null, 'Entrée'],
        esc: [null, 'Échap'],
        enterKey: [null, 'Entrée\u00a0: redessiner'],
        escapeKey: [null, 'Échap\u00a0: terminer'],
        needsWebgl: [null, "La visite a besoin de WebGL, et ce navigateur ne l'offre pas ou l'a désactivé."],
        needsWasm: [null, "La visite a besoin de WebAssembly, et ce navigateur ne l'offre pas ou l'a désactivé."],
        ended: [null, 'La visite est terminée. Rechargez la page pour la relancer.'],
        controls: [null, 'Commandes'],
        steps: [null, 'avancer / reculer'],
        turns: [null, 'tourner à gauche / à droite'],
        dragUpDown: [null, 'glisser vers le haut / le bas'],
        walks: [null, 'marcher en avant / en arrière'],
        dragLeftRight: [null, 'glisser à gauche / à droite'],
        dragTurns: [null, 'tourner à droite / à gauche'],
        drawAgain: [null, 'redessiner'],
        end: [null, 'terminer'],
        corner: [null, 'coin du cadre'],
        resize: [null, 'redimensionner'],
        note: [null, 'Glissez avec le bouton gauche, ou avec un doigt.'],
        camera: [null, 'Caméra'],
        map: [
            null,
            "Plan vu de dessus, +X à droite, +Z vers le bas\u00a0: le sol, les piliers, l'œil et sa direction " +
                'en flèche, et son champ de vision en secteur',
        ],
        latest: [null, 'la dernière entrée et la règle appliquée'],
        noneYet: [null, "aucune pour l'instant"],
        // The panel's captions (panel.cpp) and the latest input (panel_words.cpp).
        asFrame: ['as the frame hands them to ', "tels que l'image les passe à "],
        asReshape: ['as the reshape hands them to ', 'tels que le redimensionnement les passe à '],
        decimalMark: ['.', ','],
        colon: [': ', '\u00a0: '],
        Left: ['Left', 'Gauche'],
        Up: ['Up', 'Haut'],
        Right: ['Right', 'Droite'],
        Down: ['Down', 'Bas'],
        PageUp: ['Page Up', 'Page préc.'],
        Home: ['Home', 'Début'],
        End: ['End', 'Fin'],
        Insert: ['Insert', 'Inser'],
        PageDown: ['Page Down', 'Page suiv.'],
        specialKey: ['special key', 'touche spéciale'],
        Backspace: ['Backspace', 'Retour arrière'],
        Tab: ['Tab', 'Tab'],
        Enter: ['Enter', 'Entrée'],
        Escape: ['Escape', 'Échap'],
        Space: ['Space', 'Espace'],
        Delete: ['Delete', 'Suppr'],
        key: ['key', 'touche'],
        nothing: ['nothing', 'rien'],
        drawnAgain: ['frame drawn again', 'image redessinée'],
        drag: ['drag', 'glisser'],
        leftButton: ['left button', 'bouton gauche'],
        middleButton: ['middle button', 'bouton du milieu'],
        rightButton: ['right button', 'bouton droit'],
        button: ['button', 'bouton'],
        pressed: ['pressed', 'enfoncé'],
        released: ['released', 'relâché'],
        motionWalks: ['motion walks', 'glisser fait marcher'],
        noLongerWalks: ['motion no longer walks', 'glisser ne fait plus marcher'],
        doesNotWalk: ['motion does not walk', 'glisser ne fait pas marcher'],
    };
    // 0 for English, 1 for French: the first of the reader's languages that the
    // page has, else English. The switch changes every word in place and tells
    // the panel (a pagelanguage event); nothing of it is kept.
    let pageLanguage = 0;
    pageWord = (name) => pageWords[name][pageLanguage];
    const languages = ['en', 'fr'];
    const labelOf = (element) => (element.localName === 'meta' ? 'content' : 'aria-label');
    for (const element of document.querySelectorAll('[data-w]')) {
        pageWords[element.dataset.w][0] ??= element.textContent;
    }
    for (const element of document.querySelectorAll('[data-label]')) {
        pageWords[element.dataset.label][0] ??= element.getAttribute(labelOf(element));
    }
    const speak = (language) => {
        pageLanguage = language;
        document.documentElement.lang = languages[language];
        // Into the element's one text node, which stays the same node.
        for (const element of document.querySelectorAll('[data-w]')) {
            (element.firstChild ?? element.appendChild(new Text())).data = pageWords[element.dataset.w][language];
        }
        for (const element of document.querySelectorAll('[data-label]')) {
            element.setAttribute(labelOf(element), pageWords[element.dataset.label][language]);
        }
        for (const button of document.querySelectorAll('#language button')) {
            button.setAttribute('aria-pressed', button.lang === languages[language]);
        }
        document.dispatchEvent(new Event('pagelanguage'));
    };
    const read = navigator.languages.map((tag) => languages.indexOf(tag.split('-')[0].toLowerCase()));
    speak(read.find((language) => language >= 0) ?? 0);
    document.getElementById('language').addEventListener('click', (event) => {
        const language = languages.indexOf(event.target.lang);
        if (language >= 0) {
            speak(language);
        }
    });
}
