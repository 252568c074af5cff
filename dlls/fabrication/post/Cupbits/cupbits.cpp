// filled in by the Cupbits work
