inherited PrintOttimizzaNoDBForm: TPrintOttimizzaNoDBForm
  ClientHeight = 247
  Caption = 'PrintOttimizzaNoDBForm'
  inherited Panel1: TPanel
    Height = 247
  end
  inherited SelGB: TXGroupBox
    Visible = False
  end
  inherited OptGB: TXGroupBox
    Top = 42
    Height = 169
    inherited SplitCB: TXCheckBox
      Visible = False
    end
    object StRiepIniChk: TXCheckBox
      Left = 10
      Top = 16
      Width = 250
      Height = 18
      Caption = 'Stampa Riepilogo Iniziale'
    end
    object StLasUsedChk: TXCheckBox
      Left = 26
      Top = 34
      Width = 234
      Height = 18
      Caption = 'Stampa Lastre Usate'
    end
    object StRiepPzChk: TXCheckBox
      Left = 10
      Top = 52
      Width = 250
      Height = 18
      Caption = 'Stampa Riepilogo Pezzi'
    end
    object StRiepCutPlanChk: TXCheckBox
      Left = 10
      Top = 70
      Width = 250
      Height = 18
      Caption = 'Stampa Riepilogo Piani di Taglio'
    end
    object StLasChk: TXCheckBox
      Left = 10
      Top = 88
      Width = 250
      Height = 18
      Caption = 'Stampa Lastra'
    end
    object StSFPiecesChk: TXCheckBox
      Left = 26
      Top = 106
      Width = 234
      Height = 18
      Caption = 'Stampa Pezzi'
    end
    object StSheetFullChk: TXCheckBox
      Left = 26
      Top = 124
      Width = 234
      Height = 18
      Caption = 'Stampa due lastre per pagina'
    end
    object StLaydapagLab: TXLabel
      Left = 10
      Top = 148
      Width = 60
      Height = 16
      Caption = 'Pagine da'
    end
    object FromEdit: TXEdit
      Left = 74
      Top = 144
      Width = 50
      Height = 24
      OnExit = FromEditExit
    end
    object StLayapagLab: TXLabel
      Left = 132
      Top = 148
      Width = 16
      Height = 16
      Caption = 'a'
    end
    object ToEdit: TXEdit
      Left = 150
      Top = 144
      Width = 50
      Height = 24
      OnExit = FromEditExit
    end
  end
  inherited SetupBtn: TXBitBtn
    Top = 214
  end
  inherited PrintBtn: TXBitBtn
    Top = 214
  end
  inherited PreviewBtn: TXBitBtn
    Top = 214
  end
  inherited CancBtn: TXBitBtn
    Top = 214
  end
end
