// Waiting in the page for what it is to do, rather than asking it again and
// again through the browser's automation.
//
// untilInPage(look, { settled, limit, every, first }) is an expression to
// evaluate in the page: a promise of what `look` answers once `settled` holds
// for the answer, or once `limit` ms have passed, whatever it answers then.
// `look` and `settled` (by default: the answer is truthy) are functions in the
// page's own JavaScript, as source; `look` is called at once, or `first` ms
// later, then every `every` ms. `limit` may be a name the page's script holds.
export function untilInPage(look, { settled = '(answer) => answer', limit, every, first = 0 }) {
    return `new Promise((done) => {
        const look = ${look};
        const settled = ${settled};
        const giveUp = Date.now() + ${limit};
        const poll = () => {
            const answer = look();
            if (settled(answer) || Date.now() > giveUp) {
                done(answer);
            } else {
                setTimeout(poll, ${every});
            }
        };
        ${first > 0 ? `setTimeout(poll, ${first})` : 'poll()'};
    })`;
}
